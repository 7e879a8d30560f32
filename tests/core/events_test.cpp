#include <deque>
#include <functional>
#include <stdexcept>
#include <thread>

#include "support/core_fixture.h"

namespace tovi {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;

constexpr char kNoWindow[] =
    "WARN AsyncEventManager::PostTask could not post message because dummy window handle is null";

using TaskQueue = CoreFixture;

TEST_F(TaskQueue, RunsATaskLaterOnTheUiThreadInAPoolOfItsOwn) {
  auto* queue = Get<IAsyncEventManager>();
  DWORD ranOn = 0;
  VCPtr<IVCString> pooled;
  std::jthread([&] {
    EXPECT_TRUE(queue->Post([&] {
      ranOn = GetCurrentThreadId();
      pooled = Str("auto-released");
    }));
  }).join();
  EXPECT_EQ(ranOn, 0u);

  PumpPending();
  EXPECT_EQ(ranOn, GetCurrentThreadId());
  EXPECT_EQ(IVCType::RetainCount(pooled), 1);
}

TEST_F(TaskQueue, LogsWhatATaskThrowsAndGoesOn) {
  auto* queue = Get<IAsyncEventManager>();
  const CapturedLog log;
  queue->Post([] { VCIllegalState::Throw("broken"); });
  queue->Post([] { throw 1; });
  queue->Post([] { VCLog::Info("next"); });
  PumpPending();
  EXPECT_THAT(log.Lines(), ElementsAre("ERROR Received Exception in DummyWndProc: broken",
                                       "ERROR Received Exception in DummyWndProc", "INFO next"));
}

TEST_F(TaskQueue, DoesNotRunAPointerThatSomeoneElsePosts) {
  Context();
  const HWND window = FindWindowW(L"VantrellDummyWindowClass", L"VantrellDummyWindow");
  ASSERT_TRUE(window);
  EXPECT_FALSE(IsWindowVisible(window));
  ITask* task = New<internal::FunctionTask<void (*)()>>([] { ADD_FAILURE(); });
  for (const LPARAM forged : {LPARAM{0}, reinterpret_cast<LPARAM>(task)})
    ASSERT_TRUE(PostMessageW(window, RegisterWindowMessageW(L"VantrellAsyncMessage"), 0, forged));
  PumpPending();
}

TEST_F(TaskQueue, ReleasesWhatItCanNoLongerRun) {
  const VCPtr<IAsyncEventManager> queue = Get<IAsyncEventManager>();
  const auto token = std::make_shared<int>();
  const auto task = [token] { ADD_FAILURE(); };
  EXPECT_TRUE(queue->Post(task));
  Stop();
  EXPECT_FALSE(queue->Post(task));
  PumpPending();
  EXPECT_EQ(token.use_count(), 2);
  EXPECT_THAT(m_log.Lines(), Contains(kNoWindow));
}

struct Events : CoreFixture {
  using Listener = std::function<void(const Event&)>;

  static void Call(const Event* event, void* listener) { (*static_cast<Listener*>(listener))(*event); }

  // A null type is all of them.
  Listener* Listen(const char* type, Listener function) {
    Listener* listener = &m_listeners.emplace_back(std::move(function));
    if (type)
      m_events->AddEventListener(type, Call, listener);
    else
      m_events->AddEventListenerForAllEvents(Call, listener);
    return listener;
  }

  Listener Note(const char* name) {
    return [=, this](const Event&) { m_heard += name; };
  }

  // The names of the listeners that one event reaches.
  std::string Deliver(const char* type, VantrellEventScope scope = VantrellEventScope_Application) {
    EXPECT_TRUE(m_events->DispatchEvent({type, scope, nullptr, nullptr, nullptr}));
    EXPECT_EQ(m_heard, "");
    PumpPending();
    return std::exchange(m_heard, {});
  }

  const VCPtr<IEventManager> m_events = Get<IEventManager>();
  std::deque<Listener> m_listeners;
  std::string m_heard;
};

TEST_F(Events, ReachTheListenersForAllEventsFirstUnlessTheyAreGlobal) {
  Listen("t", Note("a"));
  Listener* all = Listen(nullptr, Note("*"));
  Listen("t", Note("b"));
  Listen("other", Note("o"));
  EXPECT_EQ(Deliver("t"), "*ab");
  EXPECT_EQ(Deliver("keyForAllEvents"), "**");
  EXPECT_EQ(Deliver("t", VantrellEventScope_Global), "");
  m_events->RemoveEventListenerForAllEvents(Call, all);
  EXPECT_EQ(Deliver("t"), "ab");
}

TEST_F(Events, AreCopiesWithEmptyTextsForNull) {
  std::string seen;
  Listen("t", [&](const Event& e) { seen = Text(VCString::Format("%s|%s|%s", e.appId, e.extensionId, e.data)); });
  char data[] = "before";
  m_events->DispatchEvent({"t", VantrellEventScope_Application, "app", nullptr, data});
  data[0] = '!';
  PumpPending();
  EXPECT_EQ(seen, "app||before");
}

TEST_F(Events, CallAPairOncePerAdditionAndForgetItAtOneRemoval) {
  Listener* twice = Listen("t", Note("a"));
  Listen("t", Note("b"));
  m_events->AddEventListener("t", Call, twice);
  EXPECT_EQ(Deliver("t"), "aba");
  m_events->RemoveEventListener("t", Call, twice);
  m_events->RemoveEventListener("unknown", Call, twice);
  EXPECT_EQ(Deliver("t"), "b");
}

TEST_F(Events, KeepTheirListenersForTheLengthOfADelivery) {
  Listener* removed = nullptr;
  Listen("t", [&](const Event&) {
    if (!removed) return;
    m_events->RemoveEventListener("t", Call, std::exchange(removed, nullptr));
    Listen("t", Note("added"));
  });
  removed = Listen("t", Note("removed"));
  EXPECT_EQ(Deliver("t"), "removed");
  EXPECT_EQ(Deliver("t"), "added");
}

TEST_F(Events, EndAtAListenerThatThrowsOrTerminates) {
  Listen(nullptr, Note("*"));
  Listen("throw", [](const Event&) { throw 1; });
  Listen("throw", Note("late"));
  Listen("stop", [this](const Event&) { Stop(); });
  Listen("stop", Note("late"));
  EXPECT_EQ(Deliver("throw"), "*");
  EXPECT_THAT(m_log.Lines(), Contains("ERROR Received Exception in DispatchEventTask"));
  EXPECT_EQ(Deliver("stop"), "*");
}

TEST_F(Events, RefuseNull) {
  EXPECT_THROW(m_events->AddEventListener(nullptr, Call, nullptr), std::invalid_argument);
  EXPECT_THROW(m_events->RemoveEventListener("t", nullptr, nullptr), std::invalid_argument);
  EXPECT_THROW(m_events->DispatchEvent(nullptr), std::invalid_argument);
  EXPECT_THROW(m_events->DispatchEvent(Event{}), std::invalid_argument);
}

TEST_F(Events, FromOtherThreadsArriveInOrderAndAreRefusedAfterDeactivation) {
  std::map<std::string, int> next;
  Listen("t", [&](const Event& event) { EXPECT_EQ(std::stoi(event.data), next[event.appId]++); });
  std::vector<std::jthread> threads;
  for (const char* name : {"one", "two", "three"}) {
    threads.emplace_back([name, this](std::stop_token stop) {
      // The queue may be full for a while. Ending needs a refusal, so each thread dispatches across the deactivation.
      for (int number = 0;;) {
        const std::string data = std::to_string(number);
        if (m_events->DispatchEvent({"t", VantrellEventScope_Application, name, nullptr, data.c_str()}))
          ++number;
        else if (stop.stop_requested())
          return;
        Sleep(1);
      }
    });
  }
  EXPECT_TRUE(PumpUntil([&] { return std::min({next["one"], next["two"], next["three"]}) >= 50; }));
  Stop();
  threads.clear();
  EXPECT_EQ(IVCType::RetainCount(m_events), 1);
}

using EventFactory = CoreFixture;

TEST_F(EventFactory, AnnouncesExtensionsInWellFormedXml) {
  const auto* factory = Get<IEventFactory>();
  const auto loaded = factory->CreateExtensionLoadedEvent(Str("a<b"), Str("x&\"y\""));
  EXPECT_STREQ(loaded->type, "com.corlo.tovi.events.ExtensionLoaded");
  EXPECT_EQ(loaded->scope, 1);
  EXPECT_STREQ(loaded->appId, kHostName);
  EXPECT_EQ(loaded->extensionId, nullptr);
  EXPECT_STREQ(loaded->data,
               "<ExtensionLoadedEvent><Id>a&lt;b</Id><Params>x&amp;&quot;y&quot;</Params></ExtensionLoadedEvent>");
  EXPECT_THAT(factory->CreateExtensionLoadedEvent(Str("a"), nullptr)->data, testing::HasSubstr("<Params></Params>"));

  const auto unloaded = factory->CreateExtensionUnloadedEvent(Str("100%&"), 3);
  EXPECT_STREQ(unloaded->type, "com.corlo.tovi.events.ExtensionUnloaded");
  EXPECT_THAT(m_log.Lines(), Contains(std::string("INFO ") + unloaded->data));
  EXPECT_STREQ(unloaded->data,
               "<ExtensionUnloadedEvent><Id>100%&amp;</Id><ClosingType>3</ClosingType></ExtensionUnloadedEvent>");
  EXPECT_THROW(factory->CreateExtensionUnloadedEvent(nullptr, 0), VCNullPtr);
}

struct Jobs : CoreFixture {
  static job::Job* NewJob(const char* id, IVCString* title = "Title"_s) {
    return New<job::Job>("owner"_s, Str(id), title, nullptr, nullptr);
  }

  IJobManager* const m_jobs = Get<IJobManager>();
};

TEST_F(Jobs, AreKeptOncePerIdUntilTheyAreRemoved) {
  EXPECT_TRUE(m_jobs->AddJob("a", NewJob("1")));
  EXPECT_TRUE(m_jobs->AddJob("a", NewJob("2")));
  EXPECT_THAT([&] { m_jobs->AddJob("a", NewJob("1")); },
              Raises<VCIllegalState>("A job with the given id (1) already exists"));
  EXPECT_FALSE(m_jobs->AddJob("a", nullptr));
  EXPECT_THROW(NewJob("3", nullptr), VCNullPtr);

  EXPECT_TRUE(m_jobs->RemoveJob(Str("1")));
  EXPECT_FALSE(m_jobs->RemoveJob(Str("1")));
  EXPECT_FALSE(m_jobs->RemoveJob(nullptr));
  EXPECT_THAT(Texts(m_jobs->GetJobs()), ElementsAre("Job 2 from owner: Title"));
}

TEST_F(Jobs, LeftAtShutdownAreReportedInOrder) {
  m_jobs->AddJob("a", NewJob("b"));
  m_jobs->AddJob("a", NewJob("a"));
  const CapturedLog log;
  Stop();
  EXPECT_THAT(log.Lines(), ElementsAre("WARN The following job are not finished while shutting down",
                                       "WARN Job: Job b from owner: Title", "WARN Job: Job a from owner: Title"));
}

}  // namespace
}  // namespace tovi
