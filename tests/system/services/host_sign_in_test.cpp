#include <mutex>

#include "services_fixture.h"

namespace test {
namespace {

constexpr char kUrl[] = "https://shop.example.test/";

class HostSignIn : public ServicesFixture {
 protected:
  void SetUp() override {
    s_answers.clear();
    ASSERT_EQ(host.Setup(), 0);
    ASSERT_EQ(VantrellOLKConnect("host", &m_reference), 0);
  }

  static void OnText(const char* data) { Note(TextOf(data)); }
  static void OnStatus(int status, const char* data) { Note(std::to_string(status) + ' ' + TextOf(data)); }

  // What the callbacks have got since the last call, once the library has answered everything.
  std::vector<std::string> Answers() const {
    identity.Settle();
    const std::lock_guard lock(s_mutex);
    return std::exchange(s_answers, {});
  }

  int FetchToken(const char* scope = nullptr, VantrellOLKCallback callback = OnText) const {
    return VantrellOLKFetchAccessToken("host", m_reference, "client", "secret", "account-1", callback, nullptr, scope);
  }

  int Jump(bool openBrowser, const char* account = "account-1", const char* url = kUrl, const char* caller = "host",
           const char* reference = nullptr) const {
    return VantrellOLKAttemptSSOJumpWorkflows(caller, reference ? reference : m_reference, openBrowser, url, "client",
                                              "secret", "scope", account, "shop", "buy", "code", "de_DE", OnStatus);
  }

  static const char* Connect(const char* caller) {
    const char* reference = nullptr;
    EXPECT_EQ(VantrellOLKConnect(caller, &reference), 0);
    return reference;
  }

  const char* m_reference = nullptr;

 private:
  static void Note(std::string answer) {
    const std::lock_guard lock(s_mutex);
    s_answers.push_back(std::move(answer));
  }

  static inline std::mutex s_mutex;
  static inline std::vector<std::string> s_answers;
};

TEST_F(HostSignIn, GoesFromConnectToSignOut) {
  const char *accounts = nullptr, *profile = nullptr, *second = nullptr;
  EXPECT_EQ(VantrellOLKSetProxyCredentials("host", "robin", "proxy-secret"), 0);
  EXPECT_EQ(VantrellOLKFetchAccounts("host", m_reference, "client", &accounts), 0);
  EXPECT_EQ(VantrellOLKFetchUserProfileData("host", m_reference, "account-1", &profile), 0);
  EXPECT_EQ(FetchToken(), 0);
  EXPECT_EQ(VantrellOLKFetchAccessTokenWithStatus("host", m_reference, "client", "secret", "account-1", OnStatus,
                                                  "service", "mail"),
            0);
  EXPECT_EQ(VantrellOLKFetchContinueToken("host", m_reference, "made-up-bearer", "shop", OnStatus, kUrl, "buy", nullptr,
                                          "de_DE"),
            0);
  EXPECT_EQ(VantrellOLKLogoutUser("host", m_reference, "account-1", "client", OnStatus), 0);
  EXPECT_THAT(Answers(),
              ElementsAre(kAccessToken, "0 " + kAccessToken, "0 " + kContinueToken, R"(0 {"signedOut":true})"));
  EXPECT_EQ(VantrellOLKConnectWithEndpoint("host", "", &second), 0);
  EXPECT_EQ(VantrellOLKConnectWithEndpoint("host", "staging", &second), 0);

  // Read only now: freed memory would be overwritten. The stand-in's references are negative.
  EXPECT_EQ(TextOf(accounts), kAccounts);
  EXPECT_EQ(TextOf(profile), kProfile);
  EXPECT_THAT(TextOf(m_reference), AllOf(StartsWith("184467440737095"), SizeIs(20), Ne(second)));
  EXPECT_EQ(VantrellOLKDisconnect("host", m_reference), 0);

  EXPECT_THAT(identity.Calls(),
              ElementsAre("OLK_createRef()", "OLK_setProxyCredentials(robin, proxy-secret)",
                          "OLK_fetchAccounts(client)", "OLK_releaseData(0)", "OLK_fetchUserProfileData(account-1)",
                          "OLK_releaseData(3)", "OLK_fetchAccessToken(client, secret, account-1, , null)",
                          "OLK_fetchAccessToken(client, secret, account-1, service, mail)",
                          "OLK_fetchContinueToken(made-up-bearer, shop, https://shop.example.test/, buy, null, de_DE)",
                          "OLK_logOutUserForClient(account-1, client)", "OLK_createRefEx(null)",
                          "OLK_createRefEx(staging)", "OLK_releaseRef()"));
  EXPECT_THAT(host.Log(), AllOf(HasSubstr("accounts copied over"), Not(HasSubstr("pool"))));
}

TEST_F(HostSignIn, TellsMissingArgumentsAndRefusalsApart) {
  const char* accounts = nullptr;
  EXPECT_EQ(VantrellOLKFetchAccounts("host", m_reference, nullptr, &accounts), 2);
  EXPECT_EQ(VantrellOLKFetchAccounts("host", m_reference, "client", nullptr), 2);
  EXPECT_EQ(FetchToken(nullptr, nullptr), 2);
  EXPECT_EQ(Jump(false, ""), 2);
  EXPECT_EQ(Jump(true, nullptr, kUrl, nullptr), 2);
  EXPECT_THAT(identity.Calls(), ElementsAre("OLK_createRef()"));

  ASSERT_EQ(VantrellOLKFetchAccounts("host", m_reference, "client", &accounts), 0);
  identity->Refuse("OLK_fetchAccounts", 7);
  EXPECT_EQ(VantrellOLKFetchAccounts("host", m_reference, "client", &accounts), 7);
  EXPECT_EQ(TextOf(accounts), kAccounts);

  EXPECT_THAT(
      host.Log(),
      AllOf(
          HasSubstr("VantrellOLKFetchAccounts: VantrellErrorCode_invalidParam (OLKService, inClientID not specified)"),
          HasSubstr("OLKService, inUserAccountGUID not specified"), HasSubstr("OLKService, inCallerID not specified")));
  VantrellTerminate();
  EXPECT_EQ(VantrellOLKConnect("host", &m_reference), 156);
}

TEST_F(HostSignIn, AnswersRevocationsAndOpenRequestsThroughTheLatestTokenCallback) {
  const auto revokeWithStatus = [&] {
    return VantrellOLKFetchAccessTokenWithStatus("host", m_reference, "client", "secret", "account-1", OnStatus,
                                                 nullptr, "REVOKE");
  };
  EXPECT_EQ(revokeWithStatus(), 0);
  EXPECT_THAT(Answers(), IsEmpty());

  identity->HoldAnswers(true);
  FetchToken(nullptr, [](const char*) { ADD_FAILURE() << "This callback has been replaced"; });
  FetchToken("REVOKED");
  revokeWithStatus();
  EXPECT_THAT(Answers(), ElementsAre(kAccessToken, R"({"revoked":true})", R"({"revoked":true})"));
  EXPECT_THAT(identity.Calls("OLK_revoke"), Each("OLK_revokeDeviceToken(account-1, client, secret)"));
}

TEST_F(HostSignIn, DropsTheAnswersOfAClosedConnectionEvenWhenAnotherTakesItsPlace) {
  identity->HoldAnswers(true);
  for (int round = 0; round < 8; ++round) {
    ASSERT_EQ(FetchToken(), 0);
    ASSERT_EQ(VantrellOLKDisconnect("host", m_reference), 0);
    ASSERT_EQ(VantrellOLKConnect("host", &m_reference), 0);
  }
  EXPECT_THAT(Answers(), IsEmpty());
}

TEST_F(HostSignIn, TerminatesWithAnswersInFlightAndDropsThemAfterANewSetUp) {
  identity->HoldAnswers(true);
  FetchToken();
  Jump(false);
  EXPECT_EQ(VantrellTerminate(), 0);
  EXPECT_THAT(identity.Calls("OLK_releaseRef"), SizeIs(1));

  ASSERT_EQ(host.Setup(), 0);
  ASSERT_EQ(VantrellOLKConnect("host", &m_reference), 0);
  EXPECT_EQ(FetchToken(), 0);
  EXPECT_THAT(Answers(), ElementsAre(kAccessToken));
}

TEST_F(HostSignIn, JumpsWithTwoTokensAndOpensTheBrowserOnlyWhenAsked) {
  browser.Record();
  EXPECT_EQ(Jump(false), 0);
  EXPECT_THAT(Answers(), ElementsAre("0 " + kContinueToken));
  EXPECT_THAT(
      identity.Calls("OLK_fetch"),
      ElementsAre("OLK_fetchAccessToken(client, secret, account-1, , scope)",
                  "OLK_fetchContinueToken(made-up-access-token, shop, https://shop.example.test/, buy, code, de_DE)"));

  EXPECT_EQ(Jump(true), 0);
  EXPECT_THAT(Answers(), ElementsAre("3002 " + kContinueToken));
  EXPECT_EQ(browser.TakeArguments(), '[' + kJumpUrl + ']');
}

TEST_F(HostSignIn, OpensWebAddressesDirectlyAndNothingElse) {
  browser.Record();
  for (const auto& [url, argument] : {std::pair("HTTP://a.test/ä\" --option", "[HTTP://a.test/ä%22%20--option]"),
                                      {"mailto:robin@example.test", "[mailto:robin@example.test]"}}) {
    EXPECT_EQ(Jump(true, "", url), 0);
    EXPECT_THAT(Answers(), ElementsAre("3002 "));
    EXPECT_EQ(browser.TakeArguments(), argument);
  }
  for (const char* url : {"C:\\windows\\notepad.exe", "notepad", "\\\\server\\share\\a.exe", "file:///C:/a.exe",
                          "http:..\\..\\a.exe", "httpsx://a.test", " https://a.test", "javascript:secret", ""})
    EXPECT_EQ(Jump(true, nullptr, url), 1) << url;
  EXPECT_THAT(Answers(), IsEmpty());
  EXPECT_THAT(identity.Calls("OLK_fetch"), IsEmpty());
  EXPECT_THAT(host.Log(), HasSubstr("refused an address that is not http, https or mailto (scheme 'file')"));
}

TEST_F(HostSignIn, EndsAFailedJumpWithItsStatusAndLetsTheCallerStartAgain) {
  struct Case {
    const char* function;
    int status;
    const char* text;
    std::string expected;
  };
  for (const Case& step : std::initializer_list<Case>{
           {"OLK_fetchAccessToken", 8, "denied", "8 denied"},
           {"OLK_fetchAccessToken", 0, R"({"access_token":7})", R"(1 {"access_token":7})"},
           {"OLK_fetchAccessToken", 0, "made-up {", "1 made-up {"},
           {"OLK_fetchAccessToken", 0, nullptr, "1 (null)"},
           {"OLK_fetchContinueToken", 9, "denied", "9 denied"},
           {"OLK_fetchContinueToken", 0, "{}", "0 {}"},
           {"OLK_fetchContinueToken", 0, R"({"jump":"ftp://made-up"})", R"(3003 {"jump":"ftp://made-up"})"}}) {
    identity->Reset(false);
    identity->SetAnswer(step.function, step.status, step.text);
    EXPECT_EQ(Jump(true), 0);
    EXPECT_THAT(Answers(), ElementsAre(step.expected));
  }

  identity->Refuse("OLK_fetchContinueToken", 6);
  EXPECT_EQ(Jump(true), 0);
  EXPECT_THAT(Answers(), ElementsAre("6 " + kAccessToken));
  identity->Refuse("OLK_fetchAccessToken", 5);
  EXPECT_EQ(Jump(true), 5);
  EXPECT_EQ(Jump(true), 5);
  EXPECT_THAT(Answers(), IsEmpty());
}

TEST_F(HostSignIn, RunsOneJumpPerCallerAndConnectionUntilItEndsOrItsConnectionCloses) {
  const char* other = Connect("other");
  identity->HoldAnswers(true);
  EXPECT_EQ(Jump(false), 0);
  EXPECT_EQ(Jump(false), 3004);
  EXPECT_EQ(Jump(true, ""), 3004);
  EXPECT_EQ(Jump(false, "account-1", kUrl, "other"), 3004);
  EXPECT_THAT(host.Log(), HasSubstr("SSO Jump work flow for other cannot start while another runs on its connection"));
  EXPECT_EQ(Jump(false, "account-1", kUrl, "other", other), 0);
  EXPECT_THAT(Answers(), AllOf(SizeIs(2), Each("0 " + kContinueToken)));

  identity->HoldAnswers(true);
  EXPECT_EQ(Jump(false, "account-1", kUrl, "other", other), 0);
  EXPECT_EQ(Jump(false), 0);
  VantrellOLKDisconnect("host", m_reference);
  VantrellOLKConnect("host", &m_reference);
  EXPECT_EQ(Jump(false), 0);
  EXPECT_THAT(Answers(), ElementsAre("0 " + kContinueToken, "0 " + kContinueToken));
}

TEST_F(HostSignIn, TakesEachAnswerOfAJumpForThatJumpWhateverTheOrderOfTheAnswers) {
  constexpr char kOtherUrl[] = "https://mall.example.test/";
  const char* other = Connect("other");
  identity->HoldAnswers(true);
  EXPECT_EQ(Jump(false), 0);
  EXPECT_EQ(Jump(false, "account-1", kOtherUrl, "other", other), 0);
  identity->AnswerNewestFirst(true);
  EXPECT_THAT(Answers(), ElementsAre("0 " + kContinueToken, "0 " + kContinueToken));
  // The second jump's token came first, and its own address goes with it.
  EXPECT_THAT(identity.Calls("OLK_fetchContinueToken"), ElementsAre(HasSubstr(kOtherUrl), HasSubstr(kUrl)));
}

}  // namespace
}  // namespace test
