// Whatever an engine or a stranger does costs at most that engine's own panel.

#include <optional>
#include <thread>
#include <utility>

#include "platform/html_engine.h"
#include "system/html/panel_fixture.h"

namespace test {
namespace {

class EngineFaults : public PanelFixture {
 protected:
  static size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  void UseOddEngine() {
    const std::string binaries = host.data.hostZAVHtmlEngineDirectory;
    host.folder.Copy(binaries + "/odd_engine.exe", "engine/ZAVHtmlEngine.exe");
    host.folder.Copy(binaries + "/ZAVHtmlEngine.exe", "engine/real.exe");
    m_engineFolder = host.folder.Path("engine");
    host.data.hostZAVHtmlEngineDirectory = m_engineFolder.c_str();
  }

  static void ExpectToAnswer(Page& page) {
    const size_t before = page.Notes().size();
    EXPECT_EQ(page.Run("JSON.parse(vantrell.invokeSync('getHostEnvironment')).appName"), "TEST");
    page.Run("vantrell.evalScript('alive', note)");
    EXPECT_EQ(page.WaitForNotes(before + 1).back(), "alive");
  }

  static void ExpectTerminateToEndAllEngines() {
    EXPECT_EQ(VantrellTerminate(), 0);
    EXPECT_TRUE(PumpUntil([] { return RunningEngines().empty(); }));
  }

 private:
  std::string m_engineFolder;
};

TEST_F(EngineFaults, AKilledEngineUnloadsItsPanelOnceEvenInTheMiddleOfACall) {
  Start({"idle", "calling", "other"});
  Page idle = Page::Open("idle");
  Page calling = Page::Open("calling");
  Page other = Page::Open("other");

  idle.Kill();
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("idle 3"));
  calling.Start("vantrell.evalScript('1'); vantrell.invokeSync('getHostEnvironment')");
  ASSERT_TRUE(WaitForRequest());
  calling.Kill();
  EXPECT_THAT(WaitForUnloads(2), ElementsAre("idle 3", "calling 3"));

  EXPECT_THAT(host.Log(), HasSubstr("ZAVHtmlEngine exits, unload extension"));
  EXPECT_THAT(host.panels.closed, ElementsAre("idle", "calling"));
  ExpectToAnswer(other);
  ExpectTerminateToEndAllEngines();
}

TEST_F(EngineFaults, AnEngineThatDiesAtOnceIsNoticed) {
  UseOddEngine();
  Start({"dies"});
  EXPECT_EQ(VantrellLoadExtension("dies"), 0);
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("dies 3"));
}

TEST_F(EngineFaults, AHungEngineHoldsNobodyUpAndIsEnded) {
  Start({"unloaded", "terminated", "other"});
  Page unloaded = Page::Open("unloaded");
  Page terminated = Page::Open("terminated");
  Page other = Page::Open("other");
  for (Page* page : {&unloaded, &terminated, &other}) page->Run("vantrell.addEventListener('t', note)");
  unloaded.Hang();
  terminated.Hang();

  host.Dispatch("t");
  EXPECT_THAT(other.WaitForNotes(1), SizeIs(1));
  ExpectToAnswer(other);
  EXPECT_EQ(VantrellUnloadExtension("unloaded"), 0);
  EXPECT_TRUE(PumpUntil([&] { return unloaded.HasEnded(); }));
  ExpectTerminateToEndAllEngines();
}

TEST_F(EngineFaults, AHungEngineCostsOneTimeOutAndHearsAgainOnceItTakesMessages) {
  Start({"hung", "other"});
  Page hung = Page::Open("hung");
  Page other = Page::Open("other");
  hung.Run(
      "for (var i = 0; i < 50; ++i) vantrell.addEventListener('t', function () {});"
      "vantrell.addEventListener('after', note)");
  other.Run("vantrell.addEventListener('t', note)");
  hung.Hang();

  for (int i = 0; i < 3; ++i) host.Dispatch("t");
  EXPECT_THAT(other.WaitForNotes(3), SizeIs(3));
  const auto skips = [&] { return Occurrences(host.Log(), "took no text within 200 ms"); };
  EXPECT_EQ(skips(), 1);

  hung.Resume();
  EXPECT_TRUE(PumpUntil([&] { return host.Log().find("gets texts again") != std::string::npos; }));
  host.Dispatch("after");
  EXPECT_THAT(hung.WaitForNotes(1), ElementsAre(HasSubstr("after")));
  EXPECT_EQ(skips(), 1);
}

// While the host's thread waits for an engine to take a text, it serves what the host's other threads send it, and the
// host may unload the panel there. The panel's view is gone then, and is not gone on with: its engine is not warned of
// as hung, nor probed.
TEST_F(EngineFaults, APanelThatTheHostUnloadsWhileItsEngineIsHandedATextIsLeftAloneThere) {
  Start({"hung"});
  RecordingWindow window;
  window.onMessage = [](const WindowMessage& message) {
    if (message.number == WM_APP) {
      EXPECT_EQ(VantrellUnloadExtension("hung"), 0);
    }
  };
  // Heard before the page's listener: has another thread send the unload, and returns once it waits at this thread.
  std::optional<std::jthread> unloader;
  const auto unloadSoon = [](const VantrellEvent*, void* context) {
    auto& [thread, to] = *static_cast<std::pair<std::optional<std::jthread>*, HWND>*>(context);
    thread->emplace([to] { SendMessageW(to, WM_APP, 0, 0); });
    for (int left = 3000; left > 0 && !(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE); --left) Sleep(1);
  };
  std::pair<std::optional<std::jthread>*, HWND> context(&unloader, window);
  ASSERT_EQ(VantrellAddEventListener("t", unloadSoon, &context), 0);
  Page hung = Page::Open("hung");
  hung.Run("vantrell.addEventListener('t', function () {})");
  hung.Hang();

  host.Dispatch("t");
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("hung 0"));
  EXPECT_EQ(Occurrences(host.Log(), "took no text within"), 0);
  EXPECT_TRUE(PumpUntil([&] { return hung.HasEnded(); })) << "an engine that does not quit is ended";
}

// An engine that takes each text only after a tenth of a second, within the time-out, as a busy one may. One event to
// its 50 listeners, half of them after another panel's, costs the host's thread no more than the panel's budget, with
// one line, and its engine gets texts again once it has answered a probe.
TEST_F(EngineFaults, ASlowEngineCostsAnEventNoMoreThanItsPanelsBudget) {
  UseOddEngine();
  Start({"slow", "other"});
  Page slow = Page::Open("slow");
  Page other = Page::Open("other");
  const std::string listen25 = "for (var i = 0; i < 25; ++i) vantrell.addEventListener('t', function () { ++heard; });";
  slow.Run("heard = 0; " + listen25);
  other.Run(
      "for (var i = 0; i < 30; ++i) vantrell.addEventListener('t', function () {}); vantrell.addEventListener('t', "
      "note)");
  slow.Run(listen25 + "vantrell.addEventListener('after', note)");

  host.Dispatch("t");
  EXPECT_THAT(other.WaitForNotes(1), SizeIs(1));
  EXPECT_EQ(Occurrences(host.Log(), "as long as one event may cost a panel"), 1);
  EXPECT_TRUE(PumpUntil([&] { return host.Log().find("gets texts again") != std::string::npos; }));
  host.Dispatch("after");
  EXPECT_THAT(slow.WaitForNotes(1), ElementsAre(HasSubstr("after")));
  EXPECT_THAT(std::stoi(slow.Run("heard")), testing::AllOf(testing::Gt(0), testing::Lt(50)));
  EXPECT_EQ(Occurrences(host.Log(), "as long as one event may cost a panel"), 1);
  EXPECT_THAT(Unloads(), IsEmpty());
}

TEST_F(EngineFaults, AnEngineThatNeverConnectsIsEndedAndNoStrangerTakesItsPlace) {
  UseOddEngine();
  Start({"silent", "other"});
  EXPECT_EQ(VantrellLoadExtension("silent"), 0);
  const std::vector<std::string> engineIds = LooseContentViews();
  ASSERT_THAT(engineIds, SizeIs(1));

  const std::string className = kEngineMessageWindowClassPrefix + engineIds[0];
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = className.c_str();
  ASSERT_TRUE(RegisterClassA(&windowClass));
  const std::shared_ptr<HWND__> stranger(
      CreateWindowA(className.c_str(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), DestroyWindow);
  SendMessageW(FindWindowA(engineIds[0].c_str(), nullptr), WM_APP, 0, 0);
  MSG relayed;
  EXPECT_FALSE(PeekMessageW(&relayed, stranger.get(), WM_APP, WM_APP, PM_REMOVE));

  // This page runs in a child of the process that the library started, and both its calls and its window count.
  Page other = Page::Open("other");
  ExpectToAnswer(other);
  ExpectTerminateToEndAllEngines();
}

TEST_F(EngineFaults, ACallInAnotherPanelsNameCountsAsAnUnknownId) {
  Start({"a", "b"});
  Page a = Page::Open("a");
  Page b = Page::Open("b");
  for (const std::string& id : {b.EngineId(), std::string("unknown"), std::string()}) {
    EXPECT_EQ(a.Run("id = '" + id + R"(';
                     engine.callAs(id, "RpcCloseExtension");
                     engine.callAs(id, "RpcEvalScript", "stolen", 1);
                     [engine.callAs(id, "RpcGetHostEnvironment"), engine.callAs(id, "RpcInvokeSync", "getBundleId", ""),
                      engine.callAs(id, "RpcAddEventListener", "t", 1),
                      engine.callAs(id, "RpcRequestOpenExtension", "a", "")])"),
              R"([null,null,"0","38"])");
  }
  ExpectToAnswer(b);
  EXPECT_THAT(host.EvalScript.calls, ElementsAre("b_Engine_Id, alive"));
  EXPECT_THAT(Unloads(), IsEmpty());
}

TEST_F(EngineFaults, RubbishChangesNothing) {
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");

  page.Run(R"(
    var texts = ["", "null", "{", "\uD800", "%s%n%@", Array(5000).join("["), '{"type":"","script":"","event":{}}'];
    ["getSystemPath", "dispatchEvent", "getExtensions", "requestOpenExtension", "setPanelFlyoutMenu",
     "updatePanelMenuItem", "setVerificationResult", "setWindowTitle", "addEventListener", "removeEventListener",
     "evalScript", "%s%n%@"].forEach(function (name) {
      texts.forEach(function (text) { vantrell.invokeSync(name, text); vantrell.invokeAsync(name, text, text); });
    });
    texts.forEach(function (text) {
      engine.call("RpcGetExtensions", text);
      engine.call("RpcRequestOpenExtension", text, text);
      engine.call("RpcAddEventListener", text, text);
      engine.call("RpcDispatchEvent", text, "APPLICATION", text, text, text, text);
    });
    engine.call("RpcResizeContent", -1, 2147483647);
    note("done");)");
  EXPECT_THAT(page.Notes(), ElementsAre("done"));

  for (const UINT message : {2024, 2025, 2026, WM_APP}) {
    for (const LPARAM lParam : {0, 1, 0x12345678, -1}) SendMessageW(AnyMessageWindow(), message, 0, lParam);
  }

  ExpectToAnswer(page);
  ExpectToAnswer(other);
  EXPECT_THAT(Unloads(), IsEmpty());
  ExpectTerminateToEndAllEngines();
}

TEST_F(EngineFaults, BytesThatAreNoCallLeaveTheServerServing) {
  Start({"a"});
  Page page = Page::Open("a");
  const std::string endpoint = R"(\\.\pipe\lrpc\ZAVHtmlEngine)" + std::to_string(GetCurrentProcessId());
  const std::shared_ptr<void> pipe(
      CreateFileA(endpoint.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), CloseHandle);
  if (pipe.get() == INVALID_HANDLE_VALUE) GTEST_SKIP() << "Only Wine carries local RPC over a pipe.";
  const std::string rubbish(1000, '\xA5');
  DWORD written;
  EXPECT_TRUE(WriteFile(pipe.get(), rubbish.data(), rubbish.size(), &written, nullptr));

  ExpectToAnswer(page);
  ExpectTerminateToEndAllEngines();
}

}  // namespace
}  // namespace test
