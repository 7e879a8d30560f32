// Loading and unloading panels, and terminating with some open.

#include "system/html/panel_fixture.h"

// After windows.h.
#include <tlhelp32.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <memory>
#include <set>

namespace test {
namespace {

// The threads of this process that the C runtime started, as the library starts its own.
std::set<DWORD> RuntimeThreads() {
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  constexpr int kThreadQuerySetWin32StartAddress = 9;
  const auto query = std::bit_cast<Query>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread"));
  const std::shared_ptr<void> snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0), CloseHandle);
  std::set<DWORD> threads;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
    const std::shared_ptr<void> thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID), CloseHandle);
    void* start = nullptr;
    HMODULE module = nullptr;
    if (entry.th32OwnerProcessID == GetCurrentProcessId() && thread &&
        query(thread.get(), kThreadQuerySetWin32StartAddress, &start, sizeof(start), nullptr) == 0 &&
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(start), &module) &&
        module == GetModuleHandleW(L"msvcrt.dll"))
      threads.insert(entry.th32ThreadID);
  }
  return threads;
}

class Lifecycle : public PanelFixture {
 protected:
  void ExpectNoPanelLeft() {
    EXPECT_EQ(AnyMessageWindow(), nullptr);
    EXPECT_THAT(LooseContentViews(), IsEmpty());
    EXPECT_EQ(FindWindowW(L"VANTRELL_UI_NATIVE_WINDOW_CLASS_NAME", nullptr), nullptr);
    EXPECT_TRUE(PumpUntil([] { return RunningEngines().empty(); }));
  }

  void ExpectRefusal(const char* id, const char* reason) {
    EXPECT_EQ(VantrellLoadExtension(id), VantrellErrorCode_internalError) << reason;
    EXPECT_THAT(host.Log(), HasSubstr(reason));
    EXPECT_EQ(VantrellUnloadExtension(id), VantrellErrorCode_extensionNotFound);
    ExpectNoPanelLeft();
  }
};

TEST_F(Lifecycle, APanelIsLoadedOnceAnnouncedAndLeavesNothingBehind) {
  Start({"a"});
  const auto& loaded = host.Listen("com.corlo.tovi.events.ExtensionLoaded");
  Page page = Page::Open("a");
  ShowWindow(host.panels.Of("a"), SW_HIDE);
  EXPECT_EQ(VantrellLoadExtension("a"), 0);
  EXPECT_TRUE(IsWindowVisible(page.ContentView()));
  EXPECT_THAT(RunningEngines(), SizeIs(1));

  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 0"));
  EXPECT_THAT(loaded, SizeIs(1));
  EXPECT_FALSE(IsWindow(page.ContentView()));
  ExpectNoPanelLeft();
  EXPECT_EQ(VantrellUnloadExtension("a"), VantrellErrorCode_extensionNotFound);
  EXPECT_THAT(host.Log(), HasSubstr("Failed to unload extension a as it is not loaded"));
}

TEST_F(Lifecycle, TheEngineGetsItsFifteenFields) {
  host.data.userInterfaceLocale = "de_DE";
  const std::string flag = "--flag=" + std::string(60, 'x');
  const std::string folder = host.Install(PageManifest("a").Parameter(flag), "extensions/\xC3\xA4 b");
  Start();
  Page page = Page::Open("a");

  EXPECT_THAT(page.Run("engine.commandLine[0]"), EndsWith("\\bin\\ZAVHtmlEngine.exe"));
  EXPECT_THAT(page.EngineId(), testing::MatchesRegex("........-....-....-....-............"));
  std::string base64 = "WyItLWZsYWc9";
  for (int i = 0; i < 20; ++i) base64 += "eHh4";
  EXPECT_EQ(page.Run("engine.commandLine.slice(1).join('|')"),
            folder + "\\index.html|" + page.EngineId() + '|' + std::to_string(GetCurrentProcessId()) +
                "|TEST|16.1.0|a|6|" + folder + "||1|" + base64 + "Il0=|de_DE|" + std::to_string(0xFFE6EBF0u) + "|1");
}

TEST_F(Lifecycle, TheEngineStartsWithThePanelColourOrItsGradientsFirstStop) {
  VantrellGradientStop stops[] = {{0, {10, 20, 30, 255}}, {1, {200, 200, 200, 255}}};
  host.panelColor = {VantrellColorType_Gradient,
                     VantrellAntialiasLevel_None,
                     {.gradient = {VantrellGradientType_Linear, {0, 1}, 2, stops}}};
  host.Install(PageManifest("a"));
  Start();
  EXPECT_EQ(Page::Open("a").Run("engine.commandLine[13]"), std::to_string(0xFF0A141Eu));
}

TEST_F(Lifecycle, APagesScriptsRunInOrderPastOneThatFailsAndItsTimersFollow) {
  const std::string html = PageHtml("note(1); missing()") + "<SCRIPT type='text/javascript' src='js/more.js'></SCRIPT>";
  host.Install(PageManifest("a").File("index.html", html).File("js/more.js", R"(
    clearTimeout(setTimeout(function () { note("cleared"); }, 0));
    var count = 2, timer = setInterval(function () { note(++count); if (count == 4) clearInterval(timer); }, 1);
    note(2);)"));
  Start();
  EXPECT_THAT(Page::Open("a").WaitForNotes(4), ElementsAre("1", "2", "3", "4"));
}

TEST_F(Lifecycle, NoFieldShiftsTheOthers) {
  constexpr char kId[] = R"(a "b" c\)";
  host.data.appVersion = "16.1 beta";
  host.Install(PageManifest(R"(a &quot;b&quot; c\)"));
  Start();
  EXPECT_EQ(Page::Open(kId).Run("[5, 6, 7, 11].map(function (i) { return engine.commandLine[i]; }).join('|')"),
            std::string("16.1 beta|") + kId + "|6|e30=");
}

TEST_F(Lifecycle, ALoadWithoutAUsableEngineFailsAndLeavesNothingBehind) {
  const std::string tooLong = "C:\\" + std::string(239, 'x');
  const std::pair<const char*, const char*> kCases[] = {
      {nullptr, "Unable to find ZAVHtmlEngine."},
      {tooLong.c_str(), "The full pathname of ZAVHtmlEngine is too long."},
      {"C:\\nowhere", "Error creating ZAVHtmlEngine subprocess"},
  };
  host.Install(PageManifest("dialog").Type("Modeless"));
  host.Install(PageManifest("panel"));
  for (const auto& [folder, reason] : kCases) {
    host.data.hostZAVHtmlEngineDirectory = folder;
    Start();
    ExpectRefusal("dialog", reason);
    ExpectRefusal("panel", reason);
    PumpPending();
    EXPECT_THAT(Unloads(), IsEmpty());
    VantrellTerminate();
  }
  EXPECT_THAT(host.panels.closed, SizeIs(3));
  EXPECT_THAT(host.SaveWindowGeometry.calls, IsEmpty());
}

TEST_F(Lifecycle, ALoadWithoutAWindowOrWithTooLongALineFailsAndLeavesNothingBehind) {
  host.Install(PageManifest("tooltip").Version("3.0").Type("Tooltip"));
  host.Install(PageManifest("long").Parameter(std::string(25000, 'x')));
  Start({"panel"});
  ExpectRefusal("tooltip", "The native window is NULL");
  ExpectRefusal("long", "Command line arguments to ZAVHtmlEngine are too long.");
  host.GetPanel.Answer(1);
  ExpectRefusal("panel", "LoadExtension panel end.");
}

TEST_F(Lifecycle, AHostThatDoesNotDeclareHtmlSupportGetsNoPanel) {
  host.Install(PageManifest("a"));
  // The first answer decides what is registered, the second what may load.
  host.GetHostCapabilities = [&](VantrellHostCapabilities* outCapabilities) {
    *outCapabilities = host.capabilities;
    return host.GetHostCapabilities.calls.size() == 1 ? 0 : 1;
  };
  Start();
  ASSERT_TRUE(host.extensions.contains("a"));
  EXPECT_EQ(VantrellLoadExtension("a"), VantrellErrorCode_internalError);
  EXPECT_EQ(VantrellUnloadExtension("a"), VantrellErrorCode_internalError);
  EXPECT_THAT(host.GetPanel.calls, IsEmpty());
}

TEST_F(Lifecycle, AHostMayCallBackWhileAPanelLoadsOrUnloads) {
  std::vector<int> codes;
  const auto callBack = [&] {
    codes.push_back(VantrellLoadExtension("a"));
    codes.push_back(VantrellUnloadExtension("a"));
  };
  host.GetAppMainWindow = [&](void**) {
    if (codes.empty()) callBack();
    return 1;
  };
  host.SaveWindowGeometry = [&](const char*, const VantrellWindowGeometryEx*) { return callBack(), 0; };
  host.Install(PageManifest("a").Type("Modeless"));
  Start();

  Page::Open("a");
  EXPECT_THAT(RunningEngines(), SizeIs(1));
  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  EXPECT_THAT(codes, ElementsAre(0, 22, 54, 22));
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 0"));
  ExpectNoPanelLeft();
}

TEST_F(Lifecycle, ARequestThatRacesWithTheUnloadLeavesNoListenerAndNoWindow) {
  Start({"a"});
  Page page = Page::Open("a");
  page.Run("vantrell.addEventListener('t', note)");
  page.Start(
      "vantrell.invokeSync('setWindowTitle', 'late'); engine.call('RpcResizeContent', 9, 9);"
      "engine.call('RpcInitContent'); vantrell.addEventListener('t', note)");
  ASSERT_TRUE(WaitForRequest());

  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  // Only its own thread can destroy the message window, so this also shows where the panel ended.
  EXPECT_TRUE(PumpUntil([] { return !AnyMessageWindow(); }));
  host.Dispatch("t");
  PumpPending();
  EXPECT_THAT(host.Log(), Not(HasSubstr("Vantrell receives an event")));
  ExpectNoPanelLeft();
}

TEST_F(Lifecycle, AMenuRequestThatRacesWithTheUnloadGivesTheHostNoMenu) {
  Start({"a"});
  Page page = Page::Open("a");
  page.Start(R"(vantrell.invokeSync("setPanelFlyoutMenu", '<Menu><MenuItem Id="save" Label="Save"/></Menu>');
                vantrell.invokeSync('updatePanelMenuItem', {menuItemLabel: 'Save', enabled: false, checked: true}))");
  ASSERT_TRUE(WaitForRequest());

  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  EXPECT_TRUE(PumpUntil([] { return !AnyMessageWindow(); }));
  EXPECT_THAT(host.flyoutMenus, Not(Contains(testing::Key("a"))));
  EXPECT_THAT(host.UpdateMenuItem.calls, IsEmpty());
}

TEST_F(Lifecycle, ARequestOnItsWayWhenTheHostUnloadsThePanelStillRunsOnce) {
  Start({"a", "b"});
  Page a = Page::Open("a");
  const int order = a.Start(
      "vantrell.invokeSync('requestOpenExtension', {extensionId: 'b'});"
      "vantrell.invokeSync('setVerificationResult', {isSigned: false, isCorloExtension: false})");
  ASSERT_TRUE(FinishesWithoutTheHost(a, order));
  const std::vector<HostEvent>& loads = host.Listen("com.corlo.tovi.events.ExtensionLoaded");

  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  EXPECT_EQ(Page::Await("b").Run("vantrell.invokeSync('getBundleId')"), "b");
  PumpPending();
  EXPECT_THAT(loads, ElementsAre(testing::Field(&HostEvent::data, HasSubstr("<Id>b</Id>"))));
  EXPECT_THAT(host.SetVerificationResult.calls, ElementsAre("a, 0"));
}

TEST_F(Lifecycle, ACloseRequestOfAnEarlierPanelSparesTheNextOne) {
  Start({"a"});
  Page first = Page::Open("a");
  ASSERT_TRUE(FinishesWithoutTheHost(first, first.Start("vantrell.invokeSync('closeExtension')")));
  EXPECT_EQ(VantrellUnloadExtension("a"), 0);

  Page second = Page::Open("a");
  EXPECT_EQ(second.Run("vantrell.invokeSync('getWindowTitle') !== null"), "true");
  EXPECT_THAT(Unloads(), ElementsAre("a 2"));
}

TEST_F(Lifecycle, UnloadingAModelessPanelSparesTheOneLoadedAfterIt) {
  // No main window from the host: each dialog is placed over the window that was active when it opened.
  host.Install(PageManifest("a").Type("Modeless"));
  host.Install(PageManifest("b").Type("Modeless"));
  Start();
  Page::Open("a");
  Page b = Page::Open("b");
  ASSERT_THAT(RunningEngines(), SizeIs(2));

  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 0"));
  EXPECT_EQ(b.Run("vantrell.invokeSync('getBundleId')"), "b");
  EXPECT_TRUE(IsWindowVisible(b.ContentView()));
  EXPECT_THAT(RunningEngines(), SizeIs(1));
}

TEST_F(Lifecycle, TerminateEndsEveryPanelAndTheNextSetupServesNewOnes) {
  host.Install(PageManifest("a"));
  host.Install(PageManifest("b").Type("Modeless"));
  // Without one, the dialog would belong to the other panel's palette and go with it.
  RecordingWindow mainWindow;
  host.GetAppMainWindow = [&](void** outWindow) { return *outWindow = HWND(mainWindow), 0; };
  for (const char* name : {"en_US", "de_DE"}) {
    host.data.locale = name;
    Start();
    Page a = Page::Open("a");
    Page b = Page::Open("b");
    EXPECT_EQ(a.Run("JSON.parse(vantrell.invokeSync('getHostEnvironment')).appLocale"), name);
    b.Run("vantrell.evalScript('1', note)");
    EXPECT_THAT(b.WaitForNotes(1), ElementsAre("1"));

    // One panel is gone but for a request that still waits, and the other's call is behind that.
    a.Start("vantrell.invokeSync('setWindowTitle', 'x'); vantrell.invokeSync('getHostEnvironment')");
    ASSERT_TRUE(WaitForRequest());
    b.Start("vantrell.invokeSync('getHostEnvironment')");
    EXPECT_EQ(VantrellUnloadExtension("a"), 0);
    EXPECT_EQ(VantrellTerminate(), 0);
    ExpectNoPanelLeft();
    EXPECT_THAT(host.Log(), Not(HasSubstr("ZAVHtmlEngine exits")));
  }
}

// On a loaded machine a thread of the library may not run for a while, as here the thread that waits for the engines'
// server to stop. A set-up before it has run refuses a panel rather than serving it with no server, and the next load,
// once the thread has run, serves again.
TEST_F(Lifecycle, APanelLoadedBeforeTheLastServerHasStoppedFailsAndTheNextIsServed) {
  host.Install(PageManifest("a"));
  const char* const engines = host.data.hostZAVHtmlEngineDirectory;
  // A load whose engine cannot start leaves the library with no thread but its server's and the sign-in thread.
  host.data.hostZAVHtmlEngineDirectory = "C:\\nowhere";
  Start();
  const std::set<DWORD> before = RuntimeThreads();
  ASSERT_EQ(VantrellLoadExtension("a"), VantrellErrorCode_internalError);
  std::set<DWORD> started;
  std::ranges::set_difference(RuntimeThreads(), before, std::inserter(started, started.end()));
  started.erase(
      GetWindowThreadProcessId(FindWindowExW(HWND_MESSAGE, nullptr, L"OLK_MESSAGE_WINDOW", nullptr), nullptr));
  ASSERT_THAT(started, SizeIs(1));
  const std::shared_ptr<void> late(OpenThread(THREAD_SUSPEND_RESUME, FALSE, *started.begin()), CloseHandle);
  ASSERT_EQ(SuspendThread(late.get()), 0u);
  EXPECT_EQ(VantrellTerminate(), 0);

  host.data.hostZAVHtmlEngineDirectory = engines;
  Start();
  EXPECT_EQ(VantrellLoadExtension("a"), VantrellErrorCode_internalError);
  EXPECT_THAT(host.Log(), HasSubstr("Error creating RPC server"));
  ResumeThread(late.get());
  Page page = Page::Open("a");
  EXPECT_EQ(page.Run("vantrell.invokeSync('getBundleId')"), "a");
}

TEST_F(Lifecycle, AHostMayTerminateFromInsideAPagesRequest) {
  host.UpdateMenuItem = [](const char*, const char*, bool, bool) { return VantrellTerminate(); };
  Start({"a"});
  Page page = Page::Open("a");
  page.Start("vantrell.invokeSync('updatePanelMenuItem', {menuItemLabel: 'x', enabled: true, checked: true})");
  EXPECT_TRUE(PumpUntil([&] { return page.HasEnded(); }));
  ExpectNoPanelLeft();

  Start();
  EXPECT_EQ(Page::Open("a").Run("vantrell.invokeSync('getBundleId')"), "a");
}

}  // namespace
}  // namespace test
