// What a page's calls answer, by name and by procedure number.

#include "system/html/panel_fixture.h"

namespace test {
namespace {

using ScriptFunctions = PanelFixture;

constexpr char kShorthands[] = R"(
  function sync(name, parameters) { return vantrell.invokeSync(name, parameters); }
  function async(name, parameters, id) { return vantrell.invokeAsync(name, parameters, id); }
  function json(name, parameters) { return JSON.parse(sync(name, parameters)); }
)";

struct Row {
  const char* script;
  std::string value;
};

void ExpectValues(Page& page, std::initializer_list<Row> rows) {
  for (const Row& row : rows) EXPECT_EQ(page.Run(row.script), row.value) << row.script;
}

TEST_F(ScriptFunctions, QueriesDescribeTheHostAndTheExtension) {
  host.data.scaleFactor = 1.25;
  host.GetCurrentOLKUserId = [](const char** outId) { return *outId = "user@example", 0; };
  host.Install(PageManifest("a", kShorthands)
                   .BundleId("the.bundle")
                   .Menu("Panel A")
                   .File("locale/en_US/messages.properties", "greeting=Hello"),
               "extensions/folder");
  Start({"b"});
  Page page = Page::Open("a");

  ExpectValues(
      page,
      {
          {"e = json('getHostEnvironment'), [e.appName, e.appVersion, e.appLocale, e.isAppOnline].join()",
           "TEST,16.1.0,en_US,true"},
          {"e.appSkinInfo.panelBackgroundColor.color.green", "235"},
          {"c = json('getHostCapabilities'), [c.SUPPORT_HTML_EXTENSIONS, c.DELEGATE_PYM_ENGINE]", "[true,false]"},
          {"json('getNetworkPreferences').isAppOnline", "true"},
          {"json('initResourceBundle')", R"({"greeting":"Hello"})"},
          {"/extensions.folder$/.test(sync('getSystemPath', {pathType: 'extension'}))", "true"},
          {"sync('getSystemPath', {pathType: 'Extension'})", "Invalid Input Params"},
          {"json('getExtensions', {}).length", "2"},
          {"json('getExtensions', {extensionIds: '[\"a\"]'}).map(function (x) { return x.name; })", R"(["Panel A"])"},
          {"sync('getCurrentOlkUserId')", "user@example"},
          {"sync('getScaleFactor')", "1.25"},
          {"sync('getBundleId')", "the.bundle"},
          {"sync('isWindowVisible')", "true"},
          {"sync('getWindowTitle')", "Panel A"},
          {"sync('setWindowTitle', '{\"\xC3\xA4\":1}')", "null"},
      });
  EXPECT_TRUE(PumpUntil([&] { return page.Run("sync('getWindowTitle')") == "{\"\xC3\xA4\":1}"; }));
  EXPECT_THAT(page.Run("sync('dumpInstallationInfo')"), EndsWith("-TEST-dump.log"));

  for (const char* same :
       {"engine.call('RpcGetHostEnvironment') === sync('getHostEnvironment')",
        "engine.call('RpcGetHostCapabilities') === sync('getHostCapabilities')",
        "engine.call('RpcGetNetworkPreferences') === sync('getNetworkPreferences')",
        "engine.call('RpcInitResourceBundle') === sync('initResourceBundle')",
        "engine.call('RpcDumpInstallationInfo') === sync('dumpInstallationInfo')",
        "engine.call('RpcGetCurrentOlkUserId') === 'user@example'",
        "engine.call('RpcGetExtensions', '[\"b\"]') === sync('getExtensions', {extensionIds: '[\"b\"]'})",
        "engine.call('RpcGetSystemPath', 'userData') === sync('getSystemPath', {pathType: 'userData'})",
        "engine.call('RpcNoOperation') === engine.call('RpcReserved')"})
    EXPECT_EQ(page.Run(same), "true") << same;
}

TEST_F(ScriptFunctions, AHostWithoutAScaleFactorGetsTheScreens) {
  host.data.scaleFactor = 0.5;
  Start({"a"});
  EXPECT_EQ(Page::Open("a").Run("vantrell.invokeSync('getScaleFactor') * 96"),
            std::to_string(GetDeviceCaps(GetDC(nullptr), LOGPIXELSX)));
}

TEST_F(ScriptFunctions, TheInlineQueriesNeedNoUiThread) {
  Start({"a"});
  Page page = Page::Open("a");
  const int order = page.Start(
      "['getBundleId', 'getScaleFactor', 'isWindowVisible'].map(function (name) { return vantrell.invokeSync(name); "
      "})");
  ASSERT_TRUE(FinishesWithoutTheHost(page, order));
  EXPECT_EQ(page.Finish(order), R"(["a","1","true"])");
}

TEST_F(ScriptFunctions, BadCallsAnswerNothingAndOnlyMalformedOnesAreLogged) {
  host.Install(PageManifest("a", kShorthands));
  Start();
  Page page = Page::Open("a");

  ExpectValues(page, {
                         {"sync('GetBundleId')", "null"},
                         {"sync('evalScript', {script: '1'})", "null"},
                         {"sync('getSystemPath', {})", "null"},
                         {"sync('getSystemPath', {pathType: 1})", "null"},
                         {"sync('dispatchEvent', {event: {type: 't'}})", "null"},
                         {"sync('dispatchEvent', {event: 't'})", "null"},
                         {"sync('updatePanelMenuItem', {menuItemLabel: 'x', enabled: 'true', checked: true})", "null"},
                         {"async('getBundleId', '', 1)", ""},
                         {"async('addEventListener', {}, 1)", ""},
                         {"async('evalScript', {script: 1}, 1)", ""},
                     });
  EXPECT_THAT(host.Log(), Not(HasSubstr("fName")));
  EXPECT_THAT(host.UpdateMenuItem.calls, IsEmpty());
  EXPECT_THAT(host.EvalScript.calls, IsEmpty());

  ExpectValues(page, {{"sync('getSystemPath', [1])", "null"}, {"async('evalScript', '{oops', 1)", ""}});
  EXPECT_THAT(host.Log(), HasSubstr("invokeSync - fName: getSystemPath, params:[1], exception:("));
  EXPECT_THAT(host.Log(), HasSubstr("invokeAsync - fName: evalScript, params:{oops, exception:("));
}

TEST_F(ScriptFunctions, WhatAPageSendsCannotWriteALineOfTheLog) {
  host.registry.Set(host.kPreferencesKey, L"LogLevel", L"");
  host.Install(PageManifest("a", kShorthands));
  Start();
  Page page = Page::Open("a");

  const std::string forged = R"('x\r\n2099-01-01 00:00:00:000 : ERROR FORGED')";
  EXPECT_EQ(page.Run("sync('getSystemPath', " + forged + ")"), "null");
  EXPECT_EQ(page.Run("engine.call('RpcOpenUrlInBrowser', " + forged + ")"), "null");
  const std::string log = host.Log();
  EXPECT_THAT(log, HasSubstr("params:x\\r\\n2099-01-01 00:00:00:000 : ERROR FORGED, exception:("));
  EXPECT_THAT(log, HasSubstr("(scheme 'x\\r\\n2099-01-01 00')"));
  EXPECT_THAT(log, Not(HasSubstr("\n2099")));
}

TEST_F(ScriptFunctions, APageDispatchesEventsToTheHost) {
  host.Install(PageManifest("a", kShorthands));
  Start();
  const auto& heard = host.Listen("t");
  Page page = Page::Open("a");

  ExpectValues(page, {
                         {"sync('dispatchEvent', {event: {type: 't', scope: 'APPLICATION'}})", R"({"result":true})"},
                         {"vantrell.dispatchEvent('t', '\xE2\x82\xAC')", "true"},
                         {"sync('dispatchEvent', {event: {type: 't', scope: 'NOWHERE'}})", R"({"result":false})"},
                         {"engine.call('RpcDispatchEvent', 't', 'APPLICATION', 'app', 'ext')", "1"},
                         {"engine.call('RpcDispatchEvent', 't', 'APPLICATION', 'app', 'ext', null)", "1"},
                         {"engine.call('RpcDispatchEvent', 't', 'APPLICATION', 'app')", "0"},
                         {"engine.call('RpcDispatchEvent', null, null, null, null, null)", "0"},
                         {"engine.call('RpcDispatchEvent')", "0"},
                     });
  PumpPending();
  EXPECT_THAT(heard, ElementsAre(HostEvent{"t", "Unknown", "Unknown", ""}, HostEvent{"t", "TEST", "a", "\xE2\x82\xAC"},
                                 HostEvent{"t", "app", "ext", ""}, HostEvent{"t", "app", "ext", ""}));
}

TEST_F(ScriptFunctions, EitherHalfOfASurrogatePairAloneInAPagesTextArrivesAsAReplacementCharacter) {
  host.Install(PageManifest("a", kShorthands));
  Start();
  const auto& heard = host.Listen("t");
  Page page = Page::Open("a");

  for (const std::string data : {"\\\\ud800", "a\\\\ud83dx", "\\\\udc00z"}) {
    EXPECT_EQ(page.Run("sync('dispatchEvent', '{\"event\": {\"type\": \"t\", \"scope\": \"APPLICATION\", \"data\": \"" +
                       data + "\"}}')"),
              R"({"result":true})")
        << data;
  }
  PumpPending();
  EXPECT_THAT(heard, ElementsAre(HostEvent{"t", "Unknown", "Unknown", "\uFFFD"},
                                 HostEvent{"t", "Unknown", "Unknown", "a\uFFFDx"},
                                 HostEvent{"t", "Unknown", "Unknown", "\uFFFDz"}));
}

TEST_F(ScriptFunctions, EachPageHearsEventsUnderItsOwnCallbackIds) {
  Start({"a", "b"});
  Page a = Page::Open("a");
  Page b = Page::Open("b");
  for (Page* page : {&a, &b}) {
    page->Run("engine.callbacks[7] = function (text) { note(JSON.parse(text).data); }");
    EXPECT_EQ(page->Run("engine.call('RpcAddEventListener', 't', 7)"), "1");
    EXPECT_EQ(page->Run("vantrell.addEventListener('end', function (event) { note(event.data); })"), "true");
  }

  // The Base64 of these bytes reads like a number.
  host.Dispatch("t", "\xD7\x6D\xF8");
  EXPECT_THAT(a.WaitForNotes(1), ElementsAre("1234"));
  EXPECT_EQ(a.Run("engine.call('RpcRemoveEventListener', 't', 7)"), "1");
  EXPECT_EQ(b.Run("engine.callbacks[7] = function (text) { note(typeof JSON.parse(text).data); }, 0"), "0");
  host.Dispatch("t", "\xD7\x6D\xF8");
  host.Dispatch("end", "\xE2\x82\xAC");

  EXPECT_THAT(a.WaitForNotes(2), ElementsAre("1234", "\xE2\x82\xAC"));
  EXPECT_THAT(b.WaitForNotes(3), ElementsAre("1234", "string", "\xE2\x82\xAC"));
}

TEST_F(ScriptFunctions, APanelSetsItsMenuAndAloneHearsOfClicks) {
  Start({"a", "b"});
  Page a = Page::Open("a");
  Page b = Page::Open("b");
  for (Page* page : {&a, &b}) {
    page->Run(R"(["com.corlo.tovi.events.flyoutMenuClicked", "end"].forEach(function (type) {
                   vantrell.addEventListener(type, function (event) { note(event.data); });
                 }))");
  }

  a.Run(R"(vantrell.invokeSync("setPanelFlyoutMenu", '<Menu><MenuItem Id="save" Label="Save"/></Menu>'))");
  EXPECT_THAT(NamesOf(host.flyoutMenus["a"]), ElementsAre("Save"));
  a.Run("vantrell.invokeSync('updatePanelMenuItem', {menuItemLabel: 'Save', enabled: false, checked: true})");
  EXPECT_THAT(host.UpdateMenuItem.calls, ElementsAre("a, Save, 0, 1"));

  EXPECT_EQ(VantrellMenuCall("a", "save"), 0);
  host.Dispatch("end", "end");
  EXPECT_THAT(a.WaitForNotes(2), ElementsAre(HasSubstr(R"("menuName":"Save")"), "end"));
  EXPECT_THAT(b.WaitForNotes(1), ElementsAre("end"));
}

TEST_F(ScriptFunctions, APageOpensOtherExtensionsWithoutWaitingForThem) {
  Start({"a", "b", "c"});
  Page a = Page::Open("a");
  const int order = a.Start(
      "[vantrell.invokeSync('requestOpenExtension', {extensionId: 'b'}), engine.call('RpcRequestOpenExtension', 'c', "
      "'')]");
  ASSERT_TRUE(FinishesWithoutTheHost(a, order));
  EXPECT_EQ(a.Finish(order), R"([null,"0"])");
  for (const char* id : {"b", "c"}) EXPECT_EQ(Page::Await(id).Run("vantrell.invokeSync('getBundleId')"), id);
}

TEST_F(ScriptFunctions, APageResizesItsContentAndReportsItsVerification) {
  host.Install(PageManifest("a").Type("Modeless").Size(300, 200).Geometry("MaxSize", "500", "500"));
  Start();
  Page page = Page::Open("a");
  page.Run("engine.call('RpcResizeContent', 420, 330)");
  page.Run("vantrell.invokeSync('setVerificationResult', {isSigned: false, isCorloExtension: true})");
  PumpPending();
  EXPECT_EQ(ClientSizeText(page.ContentView()), "420x330");
  EXPECT_THAT(host.SetVerificationResult.calls, ElementsAre("a, 0"));
}

TEST_F(ScriptFunctions, APageMayLowerItsVerificationButNeverRaiseIt) {
  Start({"a"});
  Page page = Page::Open("a");
  for (const char* isSigned : {"true", "false", "true"}) {
    page.Run(std::string("vantrell.invokeSync('setVerificationResult', {isSigned: ") + isSigned +
             ", isCorloExtension: true})");
  }
  EXPECT_TRUE(PumpUntil([&] { return host.SetVerificationResult.calls.size() >= 3; }));
  EXPECT_THAT(host.SetVerificationResult.calls, ElementsAre("a, 1", "a, 0", "a, 0"));
  EXPECT_THAT(host.Log(), HasSubstr("a claims more than its verification found"));
}

TEST_F(ScriptFunctions, AClosingPanelIsServedNoFurtherAndClosesOnce) {
  Start({"a"});
  Page page = Page::Open("a");
  const int order = page.Start(R"(
    engine.call("RpcCloseExtension");
    vantrell.invokeSync("closeExtension");
    vantrell.evalScript("late");
    [engine.call("RpcGetHostEnvironment"), engine.call("RpcAddEventListener", "t", 1),
     engine.call("RpcRequestOpenExtension", "a", ""), vantrell.invokeAsync("addEventListener", {type: "t"}, 1),
     vantrell.invokeSync("getBundleId")])");
  ASSERT_TRUE(FinishesWithoutTheHost(page, order));
  EXPECT_EQ(page.Finish(order), R"([null,"0","38","{\"result\":false}","a"])");

  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 2"));
  EXPECT_THAT(host.EvalScript.calls, IsEmpty());
  EXPECT_TRUE(PumpUntil([&] { return page.HasEnded(); }));
}

}  // namespace
}  // namespace test
