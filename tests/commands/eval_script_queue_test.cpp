#include "commands/html/eval_script_queue.h"

#include <deque>

#include "commands/panel_fixture.h"

namespace tovi::services::ui::html {
namespace {

using namespace test;
using namespace testing;

class EvalScriptQueue : public PanelFixture {
 protected:
  struct Evaluation {
    void Complete(int code = 0) const { completion(context, code, script.c_str()); }

    std::string script;
    VantrellEvalScriptCompletion completion;
    void* context;
  };

  EvalScriptQueue() {
    m_host.EvalScriptAsync = [this](const char*, const char* script, auto completion, void* context) {
      m_started.push_back({script, completion, context});
      return m_insideCall(m_started.back());
    };
    m_a = AddPanel("a");
    m_b = AddPanel("b");
  }

  // The script is its own request id, and the host answers it with itself.
  void Request(FakePanel* panel, const char* script, bool async = true) {
    m_queue.Enqueue(Make<EvalScriptCommand>(panel, script, script, async));
  }

  void CompleteLast(int code = 0) {
    m_started.back().Complete(code);
    PumpPending();
  }

  std::vector<std::string> Started() const {
    std::vector<std::string> scripts;
    for (const Evaluation& evaluation : m_started) scripts.push_back(evaluation.script);
    return scripts;
  }

  void GiveScriptFile(const char* id) {
    Get<IAppServices>()->FindExtension(id)->scriptPath = m_host.folder.Write("main.jsx", "file");
  }

  JSEvalScriptQueue& m_queue = JSEvalScriptQueue::GetInstance();
  std::deque<Evaluation> m_started;
  std::function<int(const Evaluation&)> m_insideCall = [](const Evaluation&) { return 0; };
  FakePanel* m_a;
  FakePanel* m_b;
};

TEST_F(EvalScriptQueue, ASynchronousHostThatPumpsMessagesGetsEachScriptOnceAndInOrder) {
  m_host.EvalScript = [&](const char*, const char* script, const char** result) {
    PostMessageW(m_b->GetMessageWindow(), kRunQueueHeadMessage, 0, 0);
    PumpPending();
    *result = script[0] == '3' ? nullptr : script;
    return script[0] == '2' ? 9 : 0;
  };
  Request(m_a, "1", false);
  Request(m_b, "2", false);
  Request(m_a, "3", false);
  PumpPending();

  EXPECT_THAT(m_host.EvalScript.calls, ElementsAre("a_Engine_Id, 1", "b_Engine_Id, 2", "a_Engine_Id, 3"));
  EXPECT_THAT(m_a->received, ElementsAre("1&&&1", "3&&&"));
  EXPECT_THAT(m_b->received, ElementsAre("2&&&EvalScript error."));
}

TEST_F(EvalScriptQueue, ARequestThatWaitsForTheHostHoldsAllOthersBack) {
  GiveScriptFile("a");
  Request(m_a, "1");
  Request(m_b, "2");
  PumpPending();
  m_queue.ExecuteCommand();
  EXPECT_THAT(Started(), ElementsAre("file"));

  CompleteLast();
  m_queue.ExecuteCommand();
  EXPECT_THAT(Started(), ElementsAre("file", "1"));
  EXPECT_THAT(m_a->received, IsEmpty());

  CompleteLast();
  CompleteLast(9);
  EXPECT_THAT(m_a->received, ElementsAre("1&&&1"));
  EXPECT_THAT(m_b->received, ElementsAre("2&&&EvalScript error."));
}

TEST_F(EvalScriptQueue, AHostMayCompleteInsideItsCall) {
  GiveScriptFile("a");
  m_insideCall = [](const Evaluation& evaluation) {
    evaluation.Complete();
    PumpPending();
    return 0;
  };
  Request(m_a, "1");
  Request(m_a, "2");
  PumpPending();

  EXPECT_THAT(Started(), ElementsAre("file", "1", "2"));
  EXPECT_THAT(m_a->received, ElementsAre("1&&&1", "2&&&2"));
}

TEST_F(EvalScriptQueue, EveryEarlyFailureGetsOneErrorReply) {
  const auto expectError = [&](const char* script, const char* logged) {
    Request(m_a, script);
    PumpPending();
    EXPECT_THAT(std::exchange(m_a->received, {}), ElementsAre(script + std::string("&&&EvalScript error."))) << logged;
    EXPECT_THAT(m_log.Lines(), Contains(AllOf(StartsWith("ERROR "), HasSubstr(logged))));
  };
  Get<IAppServices>()->FindExtension("a")->scriptPath = m_host.folder.Path("missing.jsx");

  expectError("", "m_rawScript is empty");
  m_host.AllocateEvalScriptEngineType.Answer(7);
  expectError("1", "Failed to allocate scripting engine <a_Engine_Id> with error code 7");
  m_host.AllocateEvalScriptEngineType.Answer(0);
  m_host.AddScriptEngineIncludeSearchPath.Answer(8);
  expectError("2", "on script engine <a_Engine_Id> with error code 8");
  m_host.AddScriptEngineIncludeSearchPath.Answer(0);
  expectError("3", "Failed to evaluate script file");
  GiveScriptFile("a");
  m_insideCall = [](const Evaluation&) { return 6; };
  expectError("4", "with error code 6. The script is file");
  Get<IAppServices>()->RemoveExtension("a");
  expectError("5", "Extension not found: a");
  Stop();
  expectError("6", "Received Exception in JSEvalScriptQueue::ExecuteCommand");
}

TEST_F(EvalScriptQueue, AFailedScriptFileFailsItsRequestAndIsTriedAgain) {
  GiveScriptFile("a");
  Request(m_a, "1");
  Request(m_a, "2");
  PumpPending();

  CompleteLast(9);

  EXPECT_THAT(m_a->received, ElementsAre("1&&&EvalScript error."));
  EXPECT_THAT(Started(), ElementsAre("file", "file"));
}

TEST_F(EvalScriptQueue, AHostThatCompletesTooOftenCausesNoSecondReply) {
  m_insideCall = [](const Evaluation& evaluation) {
    if (evaluation.script != "1") return 0;
    evaluation.Complete();
    return 9;
  };
  for (const char* script : {"1", "2", "3"}) Request(m_a, script);
  PumpPending();
  CompleteLast();

  m_started[0].Complete();
  m_started[1].Complete();
  PumpPending();

  EXPECT_THAT(m_a->received, ElementsAre("1&&&1", "2&&&2"));
  EXPECT_THAT(Started(), ElementsAre("1", "2", "3"));
}

TEST_F(EvalScriptQueue, AnUnloadWaitsForThePanelsScriptsAndThenHappensOnce) {
  Request(m_a, "1");
  Request(m_b, "2");
  PumpPending();
  EXPECT_EQ(m_a->RequestUnload(), 54);
  EXPECT_EQ(m_a->RequestUnload(), 54);
  Request(m_b, "3");

  CompleteLast();
  EXPECT_EQ(m_a->RequestUnload(), 54);
  EXPECT_EQ(m_a->unloads, 0);
  CompleteLast();
  CompleteLast();

  EXPECT_EQ(m_a->unloads, 1);
  EXPECT_EQ(IVCType::RetainCount(m_a), 1);
  EXPECT_THAT(m_b->received, ElementsAre("2&&&2", "3&&&3"));
}

TEST_F(EvalScriptQueue, ACompletionForADroppedRequestIsHarmless) {
  Request(m_a, "1");
  Request(m_b, "2");
  Request(m_a, "3");
  PumpPending();

  m_queue.RemoveCommandsOfExtension(m_a);
  EXPECT_EQ(IVCType::RetainCount(m_a), 1);
  PumpPending();
  m_started[0].Complete();
  EXPECT_THAT(m_b->received, IsEmpty());
  CompleteLast();

  EXPECT_THAT(Started(), ElementsAre("1", "2"));
  EXPECT_THAT(m_a->received, IsEmpty());
  EXPECT_THAT(m_b->received, ElementsAre("2&&&2"));
}

TEST_F(EvalScriptQueue, ARunningCommandOutlivesItsOwnRemoval) {
  m_insideCall = [&](const Evaluation& evaluation) {
    if (evaluation.script != "1") return 0;
    m_queue.RemoveCommandsOfExtension(m_a);
    EXPECT_EQ(IVCType::RetainCount(m_a), 2);
    PumpPending();
    return 0;
  };
  Request(m_a, "1");
  Request(m_b, "2");
  PumpPending();
  CompleteLast();

  EXPECT_EQ(IVCType::RetainCount(m_a), 1);
  EXPECT_THAT(Started(), ElementsAre("1", "2"));
  EXPECT_THAT(m_b->received, ElementsAre("2&&&2"));
}

}  // namespace
}  // namespace tovi::services::ui::html
