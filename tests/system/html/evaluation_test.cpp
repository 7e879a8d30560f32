// The road of a script: from a page through the queue to the host, and its result back.

#include <atomic>
#include <deque>
#include <thread>

#include "system/html/panel_fixture.h"

namespace test {
namespace {

class Evaluation : public PanelFixture {
 protected:
  struct Pending {
    std::string script;
    VantrellEvalScriptCompletion completion;
    void* context;
  };

  void UseAsynchronousHost() {
    host.EvalScriptAsync = [this](const char*, const char* script, VantrellEvalScriptCompletion completion,
                                  void* context) {
      pending.push_back({script, completion, context});
      return 0;
    };
  }

  // Waits for the host's next evaluation, which must be its only one, and ends it. Answers its script.
  std::string CompleteNext(int code = 0) {
    if (!PumpUntil([&] { return !pending.empty(); })) return "(none)";
    PumpPending();
    EXPECT_THAT(pending, SizeIs(1));
    const Pending next = pending.front();
    pending.pop_front();
    next.completion(next.context, code, (next.script + " done").c_str());
    return next.script;
  }

  // Returns when the script is in the library's queue, and before the host has heard of it.
  static void Enqueue(Page& page, const std::string& script) {
    ASSERT_TRUE(FinishesWithoutTheHost(page, page.Start("vantrell.evalScript('" + script + "', note)")));
  }

  std::deque<Pending> pending;
};

TEST_F(Evaluation, ResultsComeBackWholeWhileThePageIsBlockedInAnotherCall) {
  Start({"a"});
  Page page = Page::Open("a");
  page.Run(R"(
    engine.callbacks.mine = note;
    engine.call("RpcEvalScript", "a&&&b \u20AC", "mine");
    vantrell.evalScript(Array(200001).join("x"), function (result) { note(result.length); });
    for (var i = 0; i < 20; ++i) vantrell.invokeSync("getHostEnvironment");)");
  EXPECT_THAT(page.WaitForNotes(2), ElementsAre("a&&&b \xE2\x82\xAC", "200000"));

  host.EvalScript.Answer(1);
  page.Run("vantrell.evalScript('fails', note)");
  EXPECT_EQ(page.WaitForNotes(3).back(), "EvalScript error.");
}

TEST_F(Evaluation, TwoPanelsInterleaveInArrivalOrderWithASynchronousHost) {
  Start({"a", "b"});
  Page a = Page::Open("a");
  Page b = Page::Open("b");
  Enqueue(a, "1");
  Enqueue(b, "2");
  Enqueue(b, "3");
  Enqueue(a, "4");

  EXPECT_THAT(a.WaitForNotes(2), ElementsAre("1", "4"));
  EXPECT_THAT(b.WaitForNotes(2), ElementsAre("2", "3"));
  EXPECT_THAT(host.EvalScript.calls,
              ElementsAre("a_Engine_Id, 1", "b_Engine_Id, 2", "b_Engine_Id, 3", "a_Engine_Id, 4"));
}

TEST_F(Evaluation, TwoPanelsInterleaveInArrivalOrderWithAnAsynchronousHost) {
  UseAsynchronousHost();
  host.Install(PageManifest("b").ScriptPath("./host.jsx").File("host.jsx", "file"));
  Start({"a"});
  Page a = Page::Open("a");
  Page b = Page::Open("b");
  Enqueue(a, "1");
  Enqueue(b, "2");
  Enqueue(a, "3");

  EXPECT_EQ(CompleteNext(), "1");
  EXPECT_EQ(CompleteNext(), "file");
  EXPECT_EQ(CompleteNext(), "2");
  EXPECT_EQ(CompleteNext(1), "3");
  EXPECT_THAT(a.WaitForNotes(2), ElementsAre("1 done", "EvalScript error."));
  EXPECT_THAT(b.WaitForNotes(1), ElementsAre("2 done"));
  EXPECT_THAT(host.EvalScript.calls, IsEmpty());
}

// A host may answer a page's script, or raise an event, while it handles a message that another of its threads sent
// it, and may take its messages there as a modal loop does. The page gets both.
TEST_F(Evaluation, APageIsAnsweredWhileTheHostHandlesAMessageFromAnotherOfItsThreads) {
  UseAsynchronousHost();
  host.Install(PageManifest("a", "vantrell.addEventListener('t', function (event) { note(event.data); });"));
  Start();
  Page a = Page::Open("a");
  Enqueue(a, "1");
  ASSERT_TRUE(PumpUntil([&] { return !pending.empty(); }));
  RecordingWindow window;
  window.onMessage = [&](const WindowMessage& message) {
    if (message.number != WM_APP) return;
    CompleteNext();
    TestHost::Dispatch("t", "during");
    static_cast<void>(PumpUntil([&] { return a.Notes().size() >= 2; }));
  };
  std::atomic<bool> sent = false;
  const std::jthread sender([&] {
    SendMessageW(window, WM_APP, 0, 0);
    sent = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return sent.load(); }));
  EXPECT_THAT(a.Notes(), testing::UnorderedElementsAre("1 done", "during"));
}

TEST_F(Evaluation, AnUnloadWaitsForQueuedScriptsAndRefusesALoadMeanwhile) {
  UseAsynchronousHost();
  Start({"a", "b"});
  Page a = Page::Open("a");
  Page b = Page::Open("b");
  Enqueue(a, "1");
  Enqueue(a, "2");

  EXPECT_EQ(VantrellUnloadExtension("a"), VantrellErrorCode_needToWaitFinishExecutingEvalScript);
  EXPECT_THAT(host.panels.closed, ElementsAre("a"));
  Enqueue(b, "3");
  EXPECT_EQ(VantrellUnloadExtension("a"), VantrellErrorCode_needToWaitFinishExecutingEvalScript);
  EXPECT_EQ(VantrellLoadExtension("a"), VantrellErrorCode_needToWaitFinishExecutingEvalScript);
  EXPECT_EQ(CompleteNext(), "1");
  EXPECT_THAT(Unloads(), IsEmpty());
  EXPECT_THAT(host.DisposeEvalScriptEngine.calls, IsEmpty());
  EXPECT_EQ(CompleteNext(), "2");

  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 0"));
  EXPECT_THAT(host.DisposeEvalScriptEngine.calls, ElementsAre("a_Engine_Id"));
  EXPECT_EQ(CompleteNext(), "3");
  EXPECT_THAT(b.WaitForNotes(1), ElementsAre("3 done"));
  EXPECT_EQ(Page::Open("a").Run("1"), "1");
  EXPECT_THAT(Unloads(), SizeIs(1));
}

TEST_F(Evaluation, AScriptMayUnloadItsOwnPanel) {
  Start({"a"});
  Page page = Page::Open("a");
  int code = 0;
  host.EvalScript = [&](const char*, const char*, const char**) { return code = VantrellUnloadExtension("a"), 0; };
  Enqueue(page, "1");
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 0"));
  EXPECT_EQ(code, VantrellErrorCode_needToWaitFinishExecutingEvalScript);
}

TEST_F(Evaluation, TerminateDropsQueuedScriptsAndALateCompletionIsHarmless) {
  UseAsynchronousHost();
  Start({"a"});
  Page first = Page::Open("a");
  Enqueue(first, "1");
  Enqueue(first, "dropped");
  ASSERT_TRUE(PumpUntil([&] { return !pending.empty(); }));

  EXPECT_EQ(VantrellTerminate(), 0);
  EXPECT_EQ(AnyMessageWindow(), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return first.HasEnded(); }));

  Start();
  Page second = Page::Open("a");
  EXPECT_EQ(CompleteNext(), "1");
  Enqueue(second, "2");
  EXPECT_EQ(CompleteNext(), "2");
  EXPECT_THAT(second.WaitForNotes(1), ElementsAre("2 done"));
}

}  // namespace
}  // namespace test
