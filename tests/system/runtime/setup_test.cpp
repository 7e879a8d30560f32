#include <gmock/gmock.h>

#include "support/test_host.h"
#include "system/runtime/stdcall_host.h"

namespace test {
namespace {

using namespace testing;

TEST(Setup, EveryExportRefusesWithoutARunningLibraryAndThenANullArgument) {
  const auto listener = [](const VantrellEvent*, void*) {};
  const char* result = nullptr;
  const struct {
    const char* name;
    std::function<int()> call;
    int notRunning, running;
  } cases[] = {
      {"Load", [] { return VantrellLoadExtension(nullptr); }, 38, 24},
      {"Load, empty id", [] { return VantrellLoadExtension(""); }, 38, 40},
      {"Load, unknown id", [] { return VantrellLoadExtension("nobody"); }, 38, 38},
      {"LoadEx", [] { return VantrellLoadExtensionEx(nullptr, nullptr); }, 38, 24},
      {"Unload", [] { return VantrellUnloadExtension(nullptr); }, 38, 24},
      {"Unload, empty id", [] { return VantrellUnloadExtension(""); }, 38, 40},
      {"Unload, unknown id", [] { return VantrellUnloadExtension("nobody"); }, 38, 38},
      {"Call, id", [&] { return VantrellExtensionCall(nullptr, "<invoke/>", &result); }, 38, 24},
      {"Call, empty id", [&] { return VantrellExtensionCall("", "<invoke/>", &result); }, 38, 40},
      {"Call, request", [&] { return VantrellExtensionCall("a", nullptr, &result); }, 38, 24},
      {"Call, result", [] { return VantrellExtensionCall("a", "<invoke/>", nullptr); }, 38, 24},
      {"Menu, id", [] { return VantrellMenuCall(nullptr, "1"); }, 38, 24},
      {"Menu, item", [] { return VantrellMenuCall("a", nullptr); }, 38, 24},
      {"FlyoutOpened", [] { return VantrellFlyoutMenuOpened(nullptr); }, 24, 24},
      {"FlyoutClosed", [] { return VantrellFlyoutMenuClosed("a"); }, 40, 0},
      {"StateChange", [] { return VantrellNotifyStateChange("a", nullptr); }, 38, 24},
      {"BvkPanels", [] { return VantrellSetDervanePanelList(nullptr, nullptr); }, 38, 24},
      {"HtmlPanels", [] { return VantrellSetHtmlPanelList(nullptr, nullptr); }, 38, 24},
      {"Add", [&] { return VantrellAddEventListener("a", listener, nullptr); }, 1, 0},
      {"Add, type", [&] { return VantrellAddEventListener(nullptr, listener, nullptr); }, 1, 1},
      {"Remove", [] { return VantrellRemoveEventListener("a", nullptr, nullptr); }, 1, 1},
      {"Dispatch", [] { return VantrellDispatchEvent(nullptr); }, 1, 1},
      {"GetJobs", [] { return VantrellGetJobs(nullptr); }, 38, 24},
      {"PurgeJobs", [] { return VantrellPurgeJobs(nullptr); }, 38, 0},
      {"Dump", [] { return VantrellDumpInstallationInfo(nullptr); }, 38, 24},
      {"Scale, too small", [] { return VantrellSetScaleFactor(0.5f); }, 38, 24},
      {"Scale", [] { return VantrellSetScaleFactor(1.5f); }, 38, 0},
      {"Terminate", [] { return VantrellTerminate(); }, 38, 0},
  };
  TestHost host;
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.notRunning) << c.name;
  ASSERT_EQ(host.Setup(), 0);
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.running) << c.name;
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.notRunning) << c.name;
}

TEST(Setup, RefusesBadRecordsAndWorksAfterwards) {
  TestHost host;
  const struct {
    void (*spoil)(VantrellHostData&, VantrellSkinInfo&);
    int code;
  } cases[] = {
      {[](auto& data, auto&) { data.appName = nullptr; }, 24},
      {[](auto& data, auto&) { data.appVersion = nullptr; }, 24},
      {[](auto& data, auto&) { data.locale = nullptr; }, 24},
      {[](auto&, auto& skin) { skin.panelBackgroundColor = nullptr; }, 24},
      {[](auto& data, auto&) { data.version = 14; }, 46},
  };
  for (const auto& c : cases) {
    VantrellHostData data = host.data;
    VantrellSkinInfo skin = host.skin;
    c.spoil(data, skin);
    EXPECT_EQ(VantrellSetup(&data, &skin, 0), c.code) << &c - cases;
  }
  EXPECT_EQ(VantrellSetup(nullptr, &host.skin, 0), 24);
  EXPECT_EQ(VantrellSetup(&host.data, nullptr, 0), 24);
  EXPECT_EQ(host.Setup(), 0);
}

TEST(Setup, AHostTextCutShortAtItsEndIsReadAsOneCutShortInTheMiddle) {
  TestHost host;
  for (const char* name : {"MY\xC3"
                           "APP",
                           "MYAPP\xC3"}) {
    host.data.appName = name;
    ASSERT_EQ(host.Setup(), 0) << name;
    ASSERT_EQ(VantrellTerminate(), 0);
  }
  EXPECT_THAT(host.folder.Read("temp/ZAV6-MYAPP\uFFFD.log"), HasSubstr("INFO  hostData->appName : MYAPP\uFFFD\r\n"));
}

TEST(Setup, ASecondCallLeavesTheRunningLibraryAlone) {
  TestHost host;
  host.Install(Manifest().Menu("A"));
  host.SetMenu = [&](auto...) {
    EXPECT_NE(host.Setup(), 0);
    EXPECT_NE(host.Setup(), 0) << "the first refusal made room for a second library";
    return 0;
  };
  ASSERT_EQ(host.Setup(), 0);
  const auto& events = host.Listen("ping");

  EXPECT_EQ(host.Setup(), VantrellErrorCode_multipleSetupCallsNotAllowed);

  EXPECT_EQ(host.Dispatch("ping"), 0);
  EXPECT_TRUE(PumpUntil([&] { return events.size() == 1; }));
  EXPECT_THAT(host.RegisterExtension.calls, SizeIs(1));
}

TEST(Setup, StartsAfreshAfterAFailureAndAfterTerminate) {
  TestHost host;
  host.Install(Manifest("a").Menu("A", "Tools"));
  host.SetMenu.Answer(1);
  EXPECT_EQ(host.Setup(), VantrellErrorCode_extensionMenuCreationFailed);
  EXPECT_THAT(host.Log(), HasSubstr("VantrellSetup: VantrellErrorCode_extensionMenuCreationFailed "
                                    "(Unable to create Extension Menu for CustomPlacement : Tools)"));
  EXPECT_EQ(host.Dispatch("ping"), 1);
  EXPECT_EQ(FindWindowW(L"VantrellDummyWindowClass", nullptr), nullptr);

  host.SetMenu.Answer(0);
  std::vector<const std::vector<HostEvent>*> heard;
  for (int round = 0; round < 3; ++round) {
    host.extensions.clear();
    ASSERT_EQ(host.Setup(), 0);
    EXPECT_THAT(host.extensions, ElementsAre(Key("a")));
    heard.push_back(&host.Listen("ping"));
    host.Dispatch("ping", "delivered");
    ASSERT_TRUE(PumpUntil([&] { return !heard.back()->empty(); }));
    host.Dispatch("ping", "dropped");
    ASSERT_EQ(VantrellTerminate(), 0);
  }
  PumpPending();
  EXPECT_THAT(heard, Each(Pointee(ElementsAre(Field(&HostEvent::data, "delivered")))));
}

TEST(Setup, AFailureAfterRegistrationGivesTheHostEachExtensionBackWhileItsRecordLives) {
  TestHost host;
  host.Install(Manifest("a").Menu("A", "Tools"));
  host.Install(Manifest("b"));
  std::map<std::string, const VantrellExtensionData*> lent;
  host.RegisterExtension = [&](const char* id, const char*, const VantrellExtensionData* data) {
    lent[id] = data;
    return 0;
  };
  std::vector<std::string> givenBack;
  host.UnregisterExtension = [&](const char* id) {
    givenBack.push_back(lent.at(id)->extensionUTF8Id);
    return 0;
  };
  host.SetMenu.Answer(1);
  EXPECT_EQ(host.Setup(), VantrellErrorCode_extensionMenuCreationFailed);
  EXPECT_THAT(givenBack, UnorderedElementsAre("a", "b"));

  host.UnregisterExtension = nullptr;
  EXPECT_EQ(host.Setup(), VantrellErrorCode_extensionMenuCreationFailed);
  host.SetMenu.Answer(0);
  EXPECT_EQ(host.Setup(), 0);
}

TEST(Setup, AHostWhoseCompilerDefaultsToStdcallIsServed) {
  TestHost host;
  host.Install(Manifest("a"));
  StdcallHost stdcall{};
  StdcallHostStart(&stdcall, &host.data, &host.skin);
  EXPECT_TRUE(PumpUntil([&] { return stdcall.heard == 1; }));
  StdcallHostEnd(&stdcall);
  EXPECT_EQ(stdcall.drift, 0);
  EXPECT_EQ(stdcall.failures, 0);
  EXPECT_EQ(stdcall.registered, 1);
}

TEST(Setup, TheHostMayTerminateFromAListener) {
  TestHost host;
  ASSERT_EQ(host.Setup(), 0);
  int result = -1;
  VantrellAddEventListener(
      "quit", [](const VantrellEvent*, void* out) { *static_cast<int*>(out) = VantrellTerminate(); }, &result);
  host.Dispatch("quit");
  ASSERT_TRUE(PumpUntil([&] { return result != -1; }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(host.Setup(), 0);
}

TEST(Setup, TheHostMayTerminateFromACallback) {
  TestHost host;
  const std::string url = "app://" + host.folder.Write("a.txt", "a");
  ASSERT_EQ(host.Setup(), 0);
  host.StreamWrite = [](auto...) { return VantrellTerminate(); };

  EXPECT_EQ(VantrellRequestUrl(url.c_str(), &host), VantrellUrlResult_Streamed);

  EXPECT_THAT(host.CloseStream.calls, ElementsAre("1"));
  EXPECT_EQ(host.Setup(), 0);
}

TEST(Setup, TheShortNamesAreTheSameFunctions) {
  const HMODULE library = GetModuleHandleW(L"Vantrell.dll");
  for (const std::string name : {"LoadExtension", "LoadExtensionEx", "UnloadExtension", "AddEventListener",
                                 "RemoveEventListener", "DispatchEvent"}) {
    EXPECT_EQ(GetProcAddress(library, name.c_str()), GetProcAddress(library, ("Vantrell" + name).c_str())) << name;
  }
}

}  // namespace
}  // namespace test
