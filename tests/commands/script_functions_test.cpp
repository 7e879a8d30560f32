#include "commands/host_queries.h"
#include "commands/html/html_commands.h"
#include "commands/panel_fixture.h"
#include "core/host/info_dumper.h"
#include "core/host/url.h"

namespace tovi::services::ui::html {
namespace {

using namespace test;
using namespace testing;

// The member at the end of `keys`, as JSON.
std::string Member(const std::string& json, std::initializer_list<const char*> keys) {
  IVCType* value = VCJSON::Parse(Str(json));
  for (const char* key : keys) value = Cast<IVCMap>(value)->Get(Str(key));
  if (!value) return "absent";
  const std::string list = Text(VCJSON::Serialize(List::Of({value})));
  return list.substr(1, list.size() - 2);
}

class ScriptFunctions : public PanelFixture {
 protected:
  VantrellClassJS Functions() { return VantrellClassJS(Context()); }
};

TEST_F(ScriptFunctions, AFailureIsLoggedAndAnsweredByItsCode) {
  EXPECT_EQ(Functions().getHostEnvironment("x"), "VantrellErrorCode_extensionNotFound");
  EXPECT_EQ(Functions().setPanelMenu("x", ""), 22);
  EXPECT_EQ(Functions().evalScript("x", "1", "id"), "EvalScript error.");
  EXPECT_EQ(Functions().getExtensions("{}"), "Unknown Exception occured");
  EXPECT_EQ(Functions().requestOpenExtension("x", "y", ""), 40);

  EXPECT_THAT(m_log.Lines(),
              IsSupersetOf({"ERROR getHostEnviroment: VantrellErrorCode_extensionNotFound (Extension not found: x)",
                            "ERROR getExtensions: Unknown Exception occured"}));
}

TEST_F(ScriptFunctions, DescribesTheHostAndItsSkin) {
  m_host.data.userInterfaceLocale = "de_DE";
  VantrellGradientStop stops[] = {{0.25, {1, 2, 3, 4}}, {1, {5, 6, 7, 8}}};
  m_host.panelColor = {VantrellColorType_Gradient,
                       VantrellAntialiasLevel_High,
                       {.gradient = {VantrellGradientType_Linear, {0, 1.5}, 2, stops}}};
  const std::string bar = R"({"type":1,"antialiasLevel":0,"color":{"red":50,"green":60,"blue":70,"alpha":255}})";
  const std::string panel = R"({"type":2,"antialiasLevel":2,"color":{"type":0,"direction":{"x":0,"y":1.5},"numStops":2,
      "arrGradientStop":{"offset":0.25,"color":{"red":1,"green":2,"blue":3,"alpha":4}}}})";
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const IVCString* expected = VCString::Format(
      R"({"appName":"TEST","appId":"TEST","appVersion":"16.1.0","appLocale":"en_US","appUILocale":"de_DE",
          "isAppOnline":true,"appSkinInfo":{"baseFontFamily":"Tahoma","baseFontSize":12,
          "appBarBackgroundColor":%s,"appBarBackgroundColorSRGB":%s,
          "panelBackgroundColor":%s,"panelBackgroundColorSRGB":%s,
          "systemHighlightColor":{"red":%d,"green":%d,"blue":%d,"alpha":0}}})",
      bar, bar, panel, panel, GetRValue(highlight), GetGValue(highlight), GetBValue(highlight));

  EXPECT_THAT(Execute<GetHostEnvironmentCommand>(AddPanel("a"))->GetResult(), IsJson(Text(expected)));
}

TEST_F(ScriptFunctions, ASparseSkinCutsNothingOff) {
  m_host.skin.baseFontFamily = nullptr;
  m_host.appBarColor.type = VantrellColorType_None;
  m_host.panelColor = {VantrellColorType_Gradient, VantrellAntialiasLevel_None, {.gradient = {}}};
  AddRecord("a");

  const std::string skin = Member(Functions().getHostEnvironment("a"), {"appSkinInfo"});

  EXPECT_EQ(Member(skin, {"baseFontFamily"}), R"("")");
  EXPECT_THAT(Member(skin, {"appBarBackgroundColor"}), IsJson(R"({"type":0,"antialiasLevel":0})"));
  EXPECT_THAT(Member(skin, {"panelBackgroundColor", "color"}),
              IsJson(R"({"type":0,"direction":{"x":0,"y":0},"numStops":0})"));
  EXPECT_EQ(Member(skin, {"systemHighlightColor", "alpha"}), "0");
}

TEST_F(ScriptFunctions, AnyFailureGivesFiveFalseCapabilities) {
  const char* none = R"({"EXTENDED_PANEL_MENU":false,"EXTENDED_PANEL_ICONS":false,"DELEGATE_PYM_ENGINE":false,
                         "SUPPORT_HTML_EXTENSIONS":false,"DISABLE_DERVANE_EXTENSIONS":false})";
  EXPECT_EQ(Member(Functions().getHostCapabilities("a"), {"SUPPORT_HTML_EXTENSIONS"}), "true");
  EXPECT_THAT(Functions().getHostCapabilities(""), IsJson(none));

  m_host.GetHostCapabilities = [](VantrellHostCapabilities* capabilities) {
    capabilities->EXTENDED_PANEL_MENU = true;
    return 38;
  };
  EXPECT_THAT(Functions().getHostCapabilities("a"), IsJson(none));
}

TEST_F(ScriptFunctions, TellsTheThreeOnlineStatesApart) {
  m_host.registry.Set(L"SOFTWARE\\Corlo", L"CorloOnlineDefault", L"0");
  EXPECT_THAT(Functions().getNetworkPreferences("a"),
              IsJson(R"({"isAppOnline":true,"isUserOnline":false,"isAdminOnline":true})"));
  Get<IAppServices>()->SetAppOnline(false);
  EXPECT_EQ(Member(Functions().getNetworkPreferences("a"), {"isAppOnline"}), "false");
}

TEST_F(ScriptFunctions, AnswersEachKindOfPathAsAUrl) {
  AddRecord("a").basePath = R"(C:\Extensions\My Ext)";
  const auto urlOf = [&](SystemPathID id) { return Text(ChangePathToURL(Get<IEnvironment>()->GetSystemPath(id))); };
  const std::pair<const char*, Matcher<std::string>> kCases[] = {
      {"extension", "file:///C:/Extensions/My%20Ext"},
      {"application", "file:///C:/Extensions/My%20Ext"},
      {"hostApplication", EndsWith("/commands_tests.exe")},
      {"userData", urlOf(kSystemPathUserData)},
      {"myDocuments", urlOf(kSystemPathMyDocuments)},
      {"commonFiles", urlOf(kSystemPathCommonFiles)},
      {"Extension", "Invalid Input Params"},
  };
  for (const auto& [kind, url] : kCases) EXPECT_THAT(Functions().getSystemPath("a", kind), url) << kind;
}

TEST_F(ScriptFunctions, DescribesAnExtensionWithoutItsAbsentSizes) {
  ExtensionRecord& record = AddRecord("a");
  record.name = "Name";
  record.type = "Panel";
  record.basePath = "base";
  record.extensionData0 = "<default/>";
  record.extensionData1 = "<special/>";
  record.SetText(&VantrellExtensionData::mainUTF8Path, "main");
  record.extensionData.showWindowOnCreate = 2;
  record.SetGeometry(&VantrellExtensionData::minSize, {0, 0, 10, 20});
  record.panelListItem = true;
  record.requiredRuntimes = List::Of({New<extension::Runtime>("one"_s, extension::ParseVersionRange("6.1"_s)),
                                      New<extension::Runtime>("two"_s, extension::ParseVersionRange("(1,2.0.3.b]"_s))});

  EXPECT_THAT(Functions().getExtensions(""), IsJson(R"([{
      "id":"a","name":"Name","mainPath":"main","basePath":"base","windowType":"Panel","minWidth":10,"minHeight":20,
      "defaultExtensionDataXML":"<default/>","specialExtensionDataXML":"<special/>",
      "isAutoVisible":false,"isPluginExtension":true,"requiredRuntimeList":[
        {"name":"one","versionRange":{
          "lowerBound":{"inclusive":true,"version":{"major":6,"minor":1,"micro":0,"special":null}},"upperBound":null}},
        {"name":"two","versionRange":{
          "lowerBound":{"inclusive":false,"version":{"major":1,"minor":0,"micro":0,"special":null}},
          "upperBound":{"inclusive":true,"version":{"major":2,"minor":0,"micro":3,"special":"b"}}}}]}])"));
}

TEST_F(ScriptFunctions, ListsTheExtensionsAskedForInTheOrderOfTheirRecords) {
  for (const char* id : {"a", "b", "c"}) AddRecord(id);
  const auto idsFor = [&](const char* filter) {
    std::string ids;
    for (auto* entry : Each<IVCMap>(Cast<IVCList>(VCJSON::Parse(Str(Functions().getExtensions(filter))))))
      ids += Text(entry->Get("id"_s));
    return ids;
  };

  EXPECT_EQ(idsFor("[]"), "abc");
  EXPECT_EQ(idsFor(R"(["c",null,"x","a"])"), "ac");
  EXPECT_EQ(idsFor(R"(["x"])"), "");
  EXPECT_EQ(Functions().getExtensions("[1]"), "Unknown Exception occured");
}

TEST_F(ScriptFunctions, AnswersTheLocalisedTextsEvenWhenOneHasNoValue) {
  m_host.data.userInterfaceLocale = "de_DE";
  m_host.Install(Manifest("a").File("locale/de_DE/messages.properties", "hello=Hallo\nblank=\nbye=Ade\n"));
  m_host.Install(Manifest("plain"));
  Register(vantrell::CreateLocalizationService());
  Register(extension::CreateExtensionRegistry());

  EXPECT_THAT(Functions().initResourceBundle("a"), IsJson(R"({"hello":"Hallo","blank":"","bye":"Ade"})"));
  EXPECT_EQ(Functions().initResourceBundle("plain"), "{}");
  EXPECT_EQ(Functions().initResourceBundle("x"), "Unknown Exception occured");
}

TEST_F(ScriptFunctions, AnswersTheDumpsPathAndTheSignedInUser) {
  struct Dumper : infodumper::IInfoDumper {
    int Dump(IVCMutableString* path) override { return path->Append("dump.log"_s), 0; }
  };
  m_host.GetCurrentOLKUserId = [](const char** id) { return *id = "user", 0; };
  Register(Make<Dumper>());

  EXPECT_EQ(Functions().dumpInstallationInfo(), "dump.log");
  EXPECT_EQ(Functions().getCurrentOlkUserId(), "user");
  m_host.GetCurrentOLKUserId.Answer(53);
  EXPECT_EQ(Functions().getCurrentOlkUserId(), "");
}

TEST_F(ScriptFunctions, DispatchesOnlyACompleteEventOfAKnownScope) {
  FakePanel* panel = AddPanel("a");
  RecordEvents();
  const std::pair<std::vector<std::string>, bool> kCases[] = {
      {{"one", "APPLICATION", "app", "ext", "data"}, true}, {{"two", "APPLICATION", "app", "ext"}, true},
      {{"ignored", "GLOBAL", "app", "ext"}, true},          {{"short", "APPLICATION", "app"}, false},
      {{"scope", "application", "app", "ext"}, false},      {{"empty", "APPLICATION", "", "ext"}, false},
  };
  for (const auto& [texts, flag] : kCases)
    EXPECT_EQ(Execute<DispatchEventCommand>(panel, texts)->GetFlag(), flag) << texts[0];
  PumpPending();

  EXPECT_THAT(m_events, ElementsAre("one|app|ext|data", "two|app|ext|"));
}

TEST_F(ScriptFunctions, OnlyAPanelHasAMenu) {
  m_host.UpdateMenuItem.Answer(15);
  FakePanel* panel = AddPanel("a");
  EXPECT_EQ(Execute<SetPanelMenuCommand>(panel, "<bad")->GetCode(), 24);
  EXPECT_EQ(Execute<UpdatePanelMenuItemCommand>(panel, "Save", false, true)->GetCode(), 15);

  panel->data.windowType = VantrellWindowType_ModalDialog;
  EXPECT_EQ(Execute<SetPanelMenuCommand>(panel, "<bad")->GetCode(), 0);
  EXPECT_EQ(Execute<UpdatePanelMenuItemCommand>(panel, "Save", false, true)->GetCode(), 0);
  EXPECT_THAT(m_host.UpdateMenuItem.calls, ElementsAre("a, Save, 0, 1"));
}

}  // namespace
}  // namespace tovi::services::ui::html
