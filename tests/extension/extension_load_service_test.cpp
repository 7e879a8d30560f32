#include "extension/extension_load_service.h"

#include <functional>

#include "extension/extension_fixture.h"
#include "extension/extension_handler.h"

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
    s_onLoad = [this](const char* id) { m_loads.push_back(id); };
    m_service = Register(CreateExtensionLoadService([](const char* id) -> int {
      s_onLoad(id);
      return VantrellErrorCode_internalError;
    }));
  }

  void Deliver(const char* type, const char* data = "") {
    Get<IEventManager>()->DispatchEvent({type, VantrellEventScope_Application, "app", "sender", data});
    PumpPending();
  }

  std::vector<std::string> Take(const char* id) {
    std::vector<std::string> events;
    for (auto* e : tovi::Each<UndispatchedEvent>(m_service->TakeUndispatchedEvents(Str(id))))
      events.push_back(Text(VCString::Format("%@ %d %@ %@ %@", e->type, e->scope, e->appId, e->extensionId, e->data)));
    return events;
  }

  static inline std::function<void(const char*)> s_onLoad;
  std::vector<std::string> m_loads;
  IExtensionLoadService* m_service = nullptr;
};

TEST_F(StartOnEvents, LoadTheirExtensionsAndWaitForThemEvenWhenTheLoadFails) {
  Deliver("one", "first");
  Deliver("other");
  Deliver("two", "second");

  EXPECT_THAT(m_loads, UnorderedElementsAre("a", "b", "a"));
  EXPECT_THAT(Take("a"), ElementsAre("one 1 app sender first", "two 1 app sender second"));
  EXPECT_THAT(Take("a"), IsEmpty());
  EXPECT_THAT(Take("b"), ElementsAre("one 1 app sender first"));
}

TEST_F(StartOnEvents, LeaveAloneWhatIsLoadedOrHasNoRecord) {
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
    Stop();
  };
  Deliver("one");
  EXPECT_THAT(m_loads, SizeIs(1));
}

}  // namespace
}  // namespace tovi::vantrell::application
