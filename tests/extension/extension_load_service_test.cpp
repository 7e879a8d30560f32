/*
 * Delivers events to an extension load service and checks which extensions it starts and which
 * events it keeps for them. An event loads each extension whose manifest names its type; if the
 * load starts, the event waits until the extension takes it, otherwise it is not kept. The load
 * callback of the fixture notes each id in m_loads and answers from m_answers, with success as the
 * default, so a test sets its answers before it delivers.
 */
#include "extension/extension_load_service.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "core/host/request_limits.h"
#include "extension/extension_fixture.h"
#include "extension/extension_handler.h"
#include "support/message_loop.h"

namespace tovi::vantrell::application {
namespace {

using namespace test;
using namespace testing;

class StartOnEvents : public ExtensionFixture {
 protected:
  void SetUp() override {
    m_host.Install(Manifest("a").StartOn("one").StartOn("two").Extension("b").StartOn("one").Extension("never"));
    Scan();
    Register(CreateExtensionHandler());
    // Captures this fixture, so it is set anew for each test. The lambda handed to the service
    // captures nothing and reaches it through the static member.
    s_onLoad = [this](const char* id) {
      m_loads.push_back(id);
      return m_answers.contains(id) ? m_answers[id] : VantrellErrorCode_success;
    };
    m_service = Register(CreateExtensionLoadService([](const char* id) { return s_onLoad(id); }));
  }

  // Pumps the message loop after the dispatch, so that work it left pending is done before the
  // caller looks at the loads.
  void Deliver(const char* type, const char* data = "") {
    Get<IEventManager>()->DispatchEvent({type, VantrellEventScope_Application, "app", "sender", data});
    PumpPending();
  }

  // Taking empties the queue: a second call gives nothing until new events arrive.
  std::vector<std::string> Take(const char* id) {
    std::vector<std::string> events;
    for (auto* e : tovi::Each<UndispatchedEvent>(m_service->TakeUndispatchedEvents(Str(id))))
      events.push_back(Text(VCString::Format("%@ %d %@ %@ %@", e->type, e->scope, e->appId, e->extensionId, e->data)));
    return events;
  }

  static inline std::function<int(const char*)> s_onLoad;
  std::vector<std::string> m_loads;
  std::map<std::string, int> m_answers;  // Of the loads that do not start.
  IExtensionLoadService* m_service = nullptr;
};

TEST_F(StartOnEvents, LoadTheirExtensionsAndWaitForThemOnlyWhenTheLoadStarted) {
  m_answers["b"] = VantrellErrorCode_internalError;
  Deliver("one", "first");
  Deliver("other");
  Deliver("two", "second");
  Deliver("one", "third");

  // "one" loads a and b, "two" only a, and "other" nobody. Extension a is asked for again each
  // time because its record is not marked as loaded.
  EXPECT_THAT(m_loads, ElementsAre("a", "b", "a", "a", "b"));
  EXPECT_THAT(Take("a"), ElementsAre("one 1 app sender first", "two 1 app sender second", "one 1 app sender third"));
  EXPECT_THAT(Take("a"), IsEmpty());
  EXPECT_THAT(Take("b"), IsEmpty());
}

TEST_F(StartOnEvents, KeepOnlyTheNewestFewForAnExtensionThatDoesNotTakeThem) {
  const CapturedLog log;
  // The limit is 4, so six events numbered 0 to 5 go out, and 0 and 1 are dropped to make room.
  for (size_t i = 0; i < limits::kStartOnEventsPerExtension + 2; ++i) Deliver("two", std::to_string(i).c_str());
  EXPECT_THAT(Take("a"),
              ElementsAre("two 1 app sender 2", "two 1 app sender 3", "two 1 app sender 4", "two 1 app sender 5"));
  EXPECT_THAT(log.Lines(), Contains("ERROR Dropped the oldest start-on event kept for extension 'a', which has not "
                                    "taken its 4 events"));
  EXPECT_THAT(log.Lines(), Contains(HasSubstr("Refused 2 times in all: Dropped the oldest start-on event")));
}

TEST_F(StartOnEvents, ALoadThatFailsItsSignatureIsTriedAgainOnlyOnceTheFolderChanges) {
  m_answers["a"] = VantrellErrorCode_invalidSignature;
  const CapturedLog log;
  for (int i = 0; i < 3; ++i) Deliver("two");
  // Three events cause a single attempt: after a failed signature the later ones neither load nor
  // wait.
  EXPECT_THAT(m_loads, ElementsAre("a"));
  EXPECT_THAT(Take("a"), IsEmpty());
  EXPECT_THAT(log.Lines(), Contains("ERROR Extension 'a' starts on events but fails its signature check; it is not "
                                    "started on one again until its folder changes"));

  const std::filesystem::path folder(Get<IAppServices>()->FindExtension("a")->basePath);
  // The folder is read again only once in a while.
  const auto changeAndWake = [&](const char* text) {
    std::ofstream(folder / "tovi" / "added.txt") << text;
    // Keeps delivering until a delivery causes a load, since the change is not noticed at once.
    // The result is false if that never happens.
    return PumpUntil([&] {
      const size_t loads = m_loads.size();
      Deliver("two", text);
      return m_loads.size() > loads;
    });
  };
  ASSERT_TRUE(changeAndWake("changed"));
  Deliver("two");
  // The second attempt failed as well, so the event after it is ignored until the folder changes
  // once more.
  EXPECT_THAT(m_loads, ElementsAre("a", "a"));

  m_answers.erase("a");
  ASSERT_TRUE(changeAndWake("changed again"));
  // Only the event that caused the successful load is kept, however many were delivered while
  // waiting for it.
  EXPECT_THAT(Take("a"), ElementsAre("two 1 app sender changed again"));
}

TEST_F(StartOnEvents, LeaveAloneWhatIsLoadedOrHasNoRecord) {
  // Extension a counts as running and b is unknown, so neither is loaded, and no event is kept for
  // a.
  Get<IAppServices>()->FindExtension("a")->loaded = true;
  Get<IAppServices>()->RemoveExtension("b");
  Deliver("one");

  EXPECT_THAT(m_loads, IsEmpty());
  EXPECT_THAT(Take("a"), IsEmpty());
}

TEST_F(StartOnEvents, SurviveAHostThatTerminatesDuringTheLoad) {
  s_onLoad = [this](const char* id) {
    m_loads.push_back(id);
    PoolScope pool;
    // Takes the host down while the service is still handling the event. The service must survive
    // the return from this callback and must not go on to load b, which starts on the same event.
    Stop();
    return VantrellErrorCode_internalError;
  };
  Deliver("one");
  EXPECT_THAT(m_loads, SizeIs(1));
}

}  // namespace
}  // namespace tovi::vantrell::application
