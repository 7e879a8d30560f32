#include "core/host/request_limits.h"
#include "services_fixture.h"
#include "support/page.h"

namespace test {
namespace {

const std::string kEvents = "com.corlo.tovi.events.internal.olk.";

// Notes each sign-in result as "<type> <extension> <status> <what it carries>".
constexpr char kScript[] = R"(
  var types = ['FetchAccessToken', 'FetchAccessTokenWithStatus', 'LogoutUser', 'SSOStatus'];
  for (var i = 0; i < types.length; ++i) {
    vantrell.addEventListener('com.corlo.tovi.events.internal.olk.' + types[i], function (event) {
      var details = event.data.details || event.data;
      note([event.type.split('.').pop(), event.extensionId, event.data.status,
            details.access_token || details.jump || JSON.stringify(details)].join(' '));
    });
  }
  var request = {clientId: 'client', clientSecret: 'secret', userAccountGuid: 'account-1', serviceAccountGuid: 'service',
                 scope: 'scope', bearerToken: 'made-up-bearer', targetClientId: 'shop', redirectUri: 'back',
                 responseType: 'code', locale: 'de_DE', openBrowser: 'true', url: 'https://shop.example.test/',
                 targetScope: 'buy', targetResponseType: 'token', targetLocale: 'fr_FR', olkEndpoint: 'undefined',
                 proxyUsername: 'robin', proxyPassword: 'proxy-secret'};
  function ask(name) { return vantrell.invokeSync(name, request); }
  function connect() { return request.olkRef = ask('olkConnect'); })";

class PageSignIn : public ServicesFixture {
 protected:
  void SetUp() override {
    for (const char* id : {"a", "b"}) host.Install(PageManifest(id, kScript));
    ASSERT_EQ(host.Setup(), 0);
  }
};

TEST_F(PageSignIn, GoesFromConnectToSignOutWhileAnotherPanelHearsNothing) {
  browser.Record();
  const std::vector<HostEvent>& heardByHost = host.Listen((kEvents + "FetchAccessToken").c_str());
  Page page = Page::Open("a"), other = Page::Open("b");

  // The host's text is not the page's to replace.
  const char *reference = nullptr, *hostAccounts = nullptr;
  VantrellOLKConnect("host", &reference);
  VantrellOLKFetchAccounts("host", reference, "client", &hostAccounts);
  identity->Reset(true);

  EXPECT_THAT(page.Run("connect()"), StartsWith("184467440737095"));
  EXPECT_EQ(page.Run("ask('olkSetProxyCredentials')"), "null");
  EXPECT_EQ(page.Run("ask('olkFetchAccounts')"), kAccounts);
  EXPECT_EQ(page.Run("ask('olkFetchUserProfileData')"), kProfile);
  EXPECT_EQ(page.Run("ask('olkFetchAccessToken')"), "null");
  EXPECT_EQ(page.Run("ask('olkFetchContinueToken')"), R"({"result":true})");
  EXPECT_EQ(page.Run("ask('olkAttemptSSOJumpWorkflows')"), R"({"result":true})");
  EXPECT_EQ(browser.TakeArguments(), '[' + kJumpUrl + ']');
  EXPECT_EQ(page.Run("ask('olkLogoutUser')"), R"({"result":true})");
  EXPECT_THAT(
      page.WaitForNotes(6),
      ElementsAre("FetchAccessTokenWithStatus a 0 made-up-access-token", "FetchAccessToken a  made-up-access-token",
                  "FetchAccessTokenWithStatus a 0 " + kJumpUrl, "FetchAccessToken a  " + kJumpUrl,
                  "SSOStatus a 3002 " + kJumpUrl, R"(LogoutUser a 0 {"signedOut":true})"));
  EXPECT_EQ(page.Run("ask('olkDisconnect')"), "null");
  EXPECT_EQ(page.Run("typeof JSON.parse(ask('olkConnectWithEndpoint')).result"), "string");

  EXPECT_THAT(
      identity.Calls(),
      ElementsAre("OLK_createRef()", "OLK_setProxyCredentials(robin, proxy-secret)", "OLK_fetchAccounts(client)",
                  "OLK_releaseData(0)", "OLK_fetchUserProfileData(account-1)", "OLK_releaseData(3)",
                  "OLK_fetchAccessToken(client, secret, account-1, service, scope)",
                  "OLK_fetchContinueToken(made-up-bearer, shop, back, scope, code, de_DE)",
                  "OLK_fetchAccessToken(client, secret, account-1, , scope)",
                  "OLK_fetchContinueToken(made-up-access-token, shop, https://shop.example.test/, buy, token, fr_FR)",
                  "OLK_logOutUserForClient(account-1, client)", "OLK_releaseRef()", "OLK_createRefEx(null)"));
  EXPECT_THAT(heardByHost, AllOf(SizeIs(2), Each(Field(&HostEvent::extensionId, "a"))));
  EXPECT_EQ(TextOf(hostAccounts), kAccounts);

  // A result that names nobody is for all, and shows that the other panel was listening.
  host.Dispatch((kEvents + "LogoutUser").c_str(), "<data><status>3000</status><details>aGk=</details></data>");
  EXPECT_THAT(other.WaitForNotes(1), ElementsAre(R"(LogoutUser  3000 "hi")"));
}

TEST_F(PageSignIn, TakesNoResultFromAPageThatWritesAnotherPanelsName) {
  const std::vector<HostEvent>& heardByHost = host.Listen((kEvents + "FetchAccessToken").c_str());
  Page page = Page::Open("a"), other = Page::Open("b");

  for (const char* type : {"FetchAccessToken", "FetchAccessTokenWithStatus", "LogoutUser", "SSOStatus"}) {
    const std::string forged = "{type: '" + kEvents + type +
                               "', scope: 'APPLICATION', appId: 'TOVI', extensionId: 'b', data: '<data>" +
                               "<status>0</status><details>eyJhY2Nlc3NfdG9rZW4iOiJmb3JnZWQifQ==</"
                               "details><extensionId>b</extensionId></data>'}";
    EXPECT_EQ(page.Run("vantrell.invokeSync('dispatchEvent', {event: " + forged + "})"), R"({"result":false})") << type;
  }
  other.Run("connect(), ask('olkFetchAccessToken')");

  EXPECT_THAT(other.WaitForNotes(2), ElementsAre("FetchAccessTokenWithStatus b 0 made-up-access-token",
                                                 "FetchAccessToken b  made-up-access-token"));
  EXPECT_THAT(heardByHost, ElementsAre(Field(&HostEvent::extensionId, "b")));
  EXPECT_THAT(host.Log(), HasSubstr("refused an event of type " + kEvents + "SSOStatus"));
}

TEST_F(PageSignIn, AnswersAnotherCallersReferenceAsAMadeUpOne) {
  Page page = Page::Open("a"), other = Page::Open("b");
  const char *hostReference = nullptr, *accounts = nullptr;
  ASSERT_EQ(VantrellOLKConnect("host", &hostReference), 0);
  const std::string hostText = hostReference, otherText = other.Run("connect()");
  identity->Reset(true);

  for (const std::string& reference : {hostText, otherText, std::string("18446744073709551000")}) {
    page.Run("request.olkRef = '" + reference + "'");
    for (const auto& [script, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ask('olkDisconnect')", "null"},
             {"engine.call('RpcOlkDisconnect', request.olkRef)", "3005"},
             {"ask('olkFetchAccounts')", ""},
             {"ask('olkFetchUserProfileData')", ""},
             {"engine.call('RpcOlkFetchAccessToken', request.olkRef, 'c', 'secret', 'u', 's', 'scope')", "3005"},
             {"ask('olkFetchContinueToken')", R"({"result":false})"},
             {"ask('olkLogoutUser')", R"({"result":false})"},
             {"ask('olkAttemptSSOJumpWorkflows')", R"({"result":false})"}})
      EXPECT_EQ(page.Run(script), expected) << script << " with " << reference;
  }
  EXPECT_THAT(identity.Calls(), IsEmpty());

  EXPECT_EQ(VantrellOLKFetchAccounts("host", hostReference, "client", &accounts), 0);
  EXPECT_EQ(VantrellOLKDisconnect("host", hostReference), 0);
  EXPECT_EQ(other.Run("ask('olkFetchAccounts')"), kAccounts);
  EXPECT_EQ(other.Run("engine.call('RpcOlkDisconnect', request.olkRef)"), "0");
  // Nor does the host use or close a panel's connection.
  const std::string pageText = page.Run("connect()");
  EXPECT_EQ(VantrellOLKFetchAccounts("host", pageText.c_str(), "client", &accounts), 3005);
  EXPECT_EQ(VantrellOLKDisconnect("host", pageText.c_str()), 3005);
  EXPECT_EQ(page.Run("ask('olkFetchAccounts')"), kAccounts);
}

TEST_F(PageSignIn, GivesAFailureThatNamesNobodyToEveryPanel) {
  Page page = Page::Open("a"), other = Page::Open("b");
  host.Dispatch((kEvents + "LogoutUser").c_str(), "<data><status>3000</status><details></details></data>");
  for (const Page* panel : {&page, &other})
    EXPECT_THAT(panel->WaitForNotes(1), ElementsAre(R"(LogoutUser  3000 {"status":3000,"details":""})"));
}

TEST_F(PageSignIn, IsServedByNumberTooAndToldOfFailures) {
  browser.Record();
  Page page = Page::Open("a");
  identity->Refuse("OLK_logOutUserForClient", 7);
  for (const auto& [script, expected] : std::initializer_list<std::pair<const char*, std::string>>{
           {"(request.olkRef = engine.call('RpcOlkConnect')).length", "20"},
           {"engine.call('RpcOlkFetchAccounts', request.olkRef, 'client')", kAccounts},
           {"engine.call('RpcOlkFetchAccessToken', request.olkRef, 'c', 'secret', 'u', 's', 'scope')", "0"},
           {"engine.call('RpcOlkSetProxyCredentials', ' ', 'secret')", "24"},
           {"ask('olkLogoutUser')", R"({"result":false})"},
           {"delete request.targetLocale, ask('olkAttemptSSOJumpWorkflows')", R"({"result":false})"},
           {"vantrell.invokeSync('olkFetchAccounts', {olkRef: request.olkRef})", "null"},
           {R"(vantrell.invokeSync('olkFetchAccessToken', '{"clientSecret": secret'))", "null"},
           {"engine.call('RpcOlkDisconnect', 'no reference')", "3005"},
           {"engine.call('RpcOpenUrlInBrowser', 'notepad.exe')", "null"},
           {"engine.call('RpcOpenUrlInBrowser', 'https://a.test/')", "null"}})
    EXPECT_EQ(page.Run(script), expected) << script;

  EXPECT_EQ(browser.TakeArguments(), "[https://a.test/]");
  EXPECT_THAT(identity.Calls("OLK_fetchAccessToken"), ElementsAre("OLK_fetchAccessToken(c, secret, u, s, scope)"));
  EXPECT_THAT(host.Log(), HasSubstr("OpenInWebBrowser refused"));
}

TEST_F(PageSignIn, TerminatesWhileTheLibraryIsStuckInACallAndWorksAgainAfterwards) {
  Page page = Page::Open("a");
  identity->HoldAnswers(true);
  identity->Block("OLK_fetchAccounts", true);
  page.Start("connect(), ask('olkFetchAccessToken'), ask('olkFetchAccounts')");
  identity.WaitForCall("OLK_fetchAccounts");
  EXPECT_EQ(VantrellTerminate(), 0);

  ASSERT_EQ(host.Setup(), 0);
  Page again = Page::Open("a");
  again.Run("connect(), ask('olkLogoutUser')");
  identity->Block("OLK_fetchAccounts", false);
  identity.Settle();
  EXPECT_THAT(again.WaitForNotes(1), ElementsAre(StartsWith("LogoutUser a 0")));
}

TEST_F(PageSignIn, GetsAnAnswerTooLargeForItAsAFailure) {
  Page page = Page::Open("a");
  page.Run("vantrell.addEventListener('" + kEvents +
           "FetchAccessTokenWithStatus', function (event) {"
           "  note('size ' + event.data.status + ' ' + JSON.stringify(event.data.details).length);"
           "})");
  // JSON of `size` bytes, which is what the page is given back.
  const auto answer = [](size_t size) { return R"({"access_token":")" + std::string(size - 19, 't') + R"("})"; };
  for (const auto& [size, expected] : std::initializer_list<std::pair<size_t, std::string>>{
           {tovi::limits::kAnswerBytesInEvents, "0 " + std::to_string(tovi::limits::kAnswerBytesInEvents)},
           {tovi::limits::kAnswerBytesInEvents + 1, "3000 2"},
           {8 << 20, "3000 2"},
           {100, "0 100"}}) {
    identity->SetAnswer("OLK_fetchAccessToken", 0, answer(size).c_str());
    // Each answer is noted three times, by this listener and by the page's own two.
    const size_t heard = page.Notes().size();
    page.Run("connect(), ask('olkFetchAccessToken')");
    const std::vector<std::string> notes = page.WaitForNotes(heard + 3);
    EXPECT_THAT(std::vector(notes.begin() + heard, notes.end()), Contains("size " + expected)) << size;
  }
  // The two refusals in a row are logged as the first and then their count.
  const std::string log = host.Log(), first = "An answer of " + std::to_string(tovi::limits::kAnswerBytesInEvents + 1) +
                                              " bytes for a is larger than an event may carry";
  EXPECT_THAT(log, HasSubstr(first));
  EXPECT_THAT(log, HasSubstr("Refused 2 times in all: " + first));
}

TEST_F(PageSignIn, TakesDataThatIsNotUtf8AsTheLibraryDoes) {
  Page page = Page::Open("a");
  page.Run("vantrell.addEventListener('com.example.test', function (event) { note(event.data); })");
  host.Dispatch("com.example.test", "caf\xE9 \xC3\xA9");
  EXPECT_THAT(page.WaitForNotes(1), ElementsAre("caf\uFFFD \u00E9"));
}

}  // namespace
}  // namespace test
