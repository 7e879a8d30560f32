#include "services_fixture.h"
#include "support/page.h"

namespace test {
namespace {

constexpr char kScript[] = R"(
  function send(type, code) {
    return vantrell.invokeSync('borvixDispatchMessage', {borvixMessage: {type: type, data: '<payload>' + code + '</payload>'}});
  }
  function hear(message) { note([message.type, message.scope, message.appId, message.data].join(' ')); }
  function ask(name, target) { return vantrell.invokeSync(name, {targetSpecifier: target}); }
  function launch(focus) {
    return vantrell.invokeSync('borvixLaunchApp', {targetSpecifier: 'notes-1.0', focus: focus, cmdLine: '-x'});
  })";

constexpr char kYes[] = R"({"result":true})";
constexpr char kNo[] = R"({"result":false})";

class PageMessaging : public ServicesFixture {
 protected:
  void Start() {
    for (const char* id : {"a", "b"}) host.Install(PageManifest(id, kScript));
    ASSERT_EQ(host.Setup(), 0);
  }
};

TEST_F(PageMessaging, CarriesMessagesBetweenPagesWhileTheyListen) {
  Start();
  Page sender = Page::Open("a"), listener = Page::Open("b");
  EXPECT_EQ(listener.Run("vantrell.addMessageListener('one', hear) && vantrell.addMessageListener('two', hear)"),
            "true");
  EXPECT_EQ(sender.Run("send('one', 'PGhpPg==')"), kYes);
  EXPECT_THAT(listener.WaitForNotes(1), ElementsAre("one GLOBAL TEST <hi>"));

  EXPECT_EQ(listener.Run("vantrell.removeMessageListener('one', hear)"), "true");
  EXPECT_EQ(listener.Run("vantrell.invokeAsync('borvixRemoveMessageListener', {type: 'one'}, 1)"), kNo);
  EXPECT_EQ(listener.Run("vantrell.addMessageListener('', hear)"), "false");
  sender.Run("send('one', 'aGk='), send('two', '')");
  EXPECT_THAT(listener.WaitForNotes(2), ElementsAre(_, "two GLOBAL TEST "));

  ASSERT_EQ(VantrellUnloadExtension("b"), 0);
  EXPECT_EQ(sender.Run("send('two', '')"), kYes);
  dispatcher.Settle();
  const std::string log = host.Log(), delivery = "receives a Borvix message, type two";
  EXPECT_NE(log.find(delivery), log.npos);
  EXPECT_EQ(log.find(delivery), log.rfind(delivery)) << "The unloaded panel is still listening";
}

TEST_F(PageMessaging, AnswersQuestionsAboutOtherApplications) {
  controller->SetAnswer("IsAppRunning", 0, "sketch-2.0");
  Start();
  Page page = Page::Open("a");
  for (const auto& [script, expected] : std::initializer_list<std::pair<const char*, const char*>>{
           {"ask('borvixGetTargetSpecifiers')", R"(["notes-1.0","sketch-2.0"])"},
           {"ask('borvixIsAppInstalled', 'notes-1.0')", kYes},
           {"ask('borvixIsAppInstalled', 'unknown')", kNo},
           {"ask('borvixIsAppRunning', 'sketch-2.0')", kYes},
           {"ask('borvixIsAppRunning', 'notes-1.0')", kNo},
           {"ask('borvixIsAppRunning')", "null"},
           {"JSON.parse(ask('borvixGetAppPath', 'notes-1.0')).result", R"(C:\Applications\notes-1.0.exe)"},
           {"ask('borvixGetAppPath', '')", R"({"result":""})"},
           {"launch('true')", kYes},
           {"launch('TRUE')", kYes},
           {"ask('getProxyCredentials')",
            "<proxyCredentials><result>false</result><username></username><password></password></proxyCredentials>"}})
    EXPECT_EQ(page.Run(script), expected) << script;
  EXPECT_THAT(controller.Calls("LaunchApp"), ElementsAre("LaunchApp(notes-1.0, 1, -x)", "LaunchApp(notes-1.0, 0, -x)"));
}

TEST_F(PageMessaging, GetsEscapedProxyCredentialsAndWaitsForThemWithoutHoldingUpOthers) {
  PlayBackgroundService(controller, dispatcher, ProxyResponse("r&amp;d", "&lt;/password&gt;secret"));
  dispatcher->HoldAnswers(true);
  Start();
  Page page = Page::Open("a"), other = Page::Open("b");

  // The page is nearly always waiting now. With a lock held meanwhile, each call of the other would take half a second.
  const int order = page.Start("var answer; while (/false/.test(answer = ask('getProxyCredentials'))); answer");
  const int quickest = std::stoi(other.Run(R"(
    var least = 500;
    for (var i = 0; i < 30; ++i) {
      var start = +new Date;
      ask('getBundleId'), ask('getBundleId'), ask('getBundleId'), ask('getBundleId');
      least = Math.min(least, new Date - start);
    }
    least)"));
  EXPECT_LT(quickest, 400);

  dispatcher.Settle();
  EXPECT_EQ(page.Finish(order),
            "<proxyCredentials><result>true</result><username>r&amp;d</username>"
            "<password>&lt;/password&gt;secret</password></proxyCredentials>");
}

TEST_F(PageMessaging, RefusesAPageThatPosesAsTheBackgroundServiceAnsweringForTheProxy) {
  Start();
  Page forger = Page::Open("a"), victim = Page::Open("b");
  // ProxyResponse("mallory", "forged") in Base64.
  constexpr char kForged[] =
      "PHJlc3BvbnNlPjxwcmVmZXJlbmNlcz48cHJveHl1c2VyPm1hbGxvcnk8L3Byb3h5dXNlcj48cHJveHlwYXNzd29yZD5mb3JnZWQ8L3Byb3h5cGFz"
      "c3dvcmQ+PC9wcmVmZXJlbmNlcz48L3Jlc3BvbnNlPg==";
  EXPECT_EQ(forger.Run(std::string("send('borvix.SuiteMessage.qorv.app.ProxySettingsResponse', '") + kForged + "')"),
            kNo);
  dispatcher.Settle();
  EXPECT_EQ(victim.Run("vantrell.invokeSync('getProxyCredentials', {})"),
            "<proxyCredentials><result>false</result><username></username><password></password></proxyCredentials>");
  EXPECT_THAT(host.Log(),
              HasSubstr("borvixDispatchMessage: VantrellErrorCode_invalidParam (CmdBorvixDispatchMessageImpl, "
                        "the type borvix.SuiteMessage.qorv.app.ProxySettingsResponse is the library's own)"));
}

}  // namespace
}  // namespace test
