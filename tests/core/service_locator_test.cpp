/*
 * Registers Probe services with a ServiceLocator and reads from a shared diary what happened to
 * them and in which order: "+" for activation, "-" for deactivation, "~" for destruction.
 * Resetting the locator starts the teardown, after which a test compares the diary and the
 * captured log. The hooks of a Probe let a test throw or look up services in the middle of either
 * step.
 */
#include "core/service/service_locator.h"

#include <functional>

#include "support/foundation_support.h"

namespace tovi::services::core {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Notes its life in a diary, and keeps its context as most services do.
struct Probe : IService {
  // Get<Probe>() looks up this id, whatever id a probe was registered under. A probe added as "B"
  // is therefore not found that way.
  static constexpr auto kServiceId = "A";

  Probe(std::string name, std::string& diary) : name(name), diary(diary) {}
  ~Probe() override { diary += "~" + name; }

  void Activate(IServiceContext* given) override {
    diary += "+" + name;
    context = given;
    onActivate();
  }
  void Deactivate(IServiceContext* given) override {
    diary += "-" + name;
    EXPECT_EQ(given, context.get());
    onDeactivate();
  }

  std::string name;
  std::string& diary;
  VCPtr<IServiceContext> context;
  std::function<void()> onActivate = [] {};
  // Lets go of the context by default. A test that replaces this hook leaves the context retained
  // unless its own hook releases it.
  std::function<void()> onDeactivate = [this] { context = nullptr; };
};

// Has the id of Probe but another type, so a lookup by it finds the probe and then fails in the
// cast.
struct Stranger : IService {
  static constexpr auto kServiceId = "A";
};

struct Locator : PooledTest {
  // The pointer returned is not an owner: it is good only while the locator keeps the service. If
  // registration throws, the local owner goes too and the diary shows "~".
  Probe* Add(const char* id) {
    const auto probe = Make<Probe>(id, m_diary);
    m_locator->RegisterService(id, probe);
    return probe;
  }

  CapturedLog m_log;
  std::string m_diary;
  // Declared after the diary and so destroyed before it, since probes still write to the diary as
  // they die.
  VCPtr<IServiceLocator> m_locator = ServiceLocator::Create();
};

TEST_F(Locator, DeactivatesAllInReverseOrderBeforeItReleasesAny) {
  for (const char* id : {"A", "B", "C"}) Add(id);
  m_locator.Reset();
  // All three are deactivated before the first is destroyed, so a service can still reach an
  // earlier one while it deactivates.
  EXPECT_EQ(m_diary, "+A+B+C-C-B-A~C~B~A");
  EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(Locator, FindsAServiceByItsInterfaceAlsoThroughAnEarlierContext) {
  const Probe* earlier = Add("B");
  EXPECT_THAT([&] { earlier->context->Get<Probe>(); }, Raises<NoSuchServiceException>("Service not found: A"));
  const Probe* later = Add("A");
  // The context dates from before "A" was registered, yet finds it: a context is no snapshot of
  // the services at its creation.
  EXPECT_EQ(earlier->context->Get<Probe>(), later);
  EXPECT_THAT([&] { m_locator->Get<Stranger>(); }, Raises<VCBadCast>());
}

TEST_F(Locator, ShowsADeactivatingServiceOnlyThoseBeforeIt) {
  const Probe* a = Add("A");
  Probe* b = Add("B");
  Add("C");
  // C has been deactivated by now and B is on its way out, so only A may still be found.
  b->onDeactivate = [&] {
    EXPECT_EQ(b->context->GetService("A"), a);
    EXPECT_THROW(b->context->GetService("B"), NoSuchServiceException);
    EXPECT_THROW(b->context->GetService("C"), NoSuchServiceException);
  };
  m_locator.Reset();
}

TEST_F(Locator, RefusesATakenIdAndSkipsANullService) {
  const Probe* first = Add("A");
  EXPECT_THAT([&] { Add("A"); }, Raises<NoSuchServiceException>("Service already registered: A"));
  EXPECT_EQ(m_locator->Get<Probe>(), first);
  // The second probe was destroyed without being activated: its id is refused first, and there is
  // no second "+A".
  EXPECT_EQ(m_diary, "+A~A");

  m_locator->RegisterService("B", nullptr);
  EXPECT_THAT(m_log.Lines(), ElementsAre("WARN Skipped service registration of 'B' due to NULL service"));
  EXPECT_THROW(m_locator->GetService("B"), NoSuchServiceException);
  EXPECT_THROW(m_locator->RegisterService(nullptr, New<Stranger>()), VCNullPtr);
}

TEST_F(Locator, KeepsNothingOfAServiceWhoseActivationThrows) {
  auto failing = Make<Probe>("X", m_diary);
  failing->onActivate = [] { VCIllegalState::Throw("no"); };
  EXPECT_THROW(m_locator->RegisterService("A", failing), VCIllegalState);
  // Drops the test's own reference. "~X" has to appear here, before "+A", which shows that the
  // locator kept none; there is no "-X" because the activation never completed.
  failing.Reset();

  Add("A");
  m_locator.Reset();
  EXPECT_EQ(m_diary, "+X~X+A-A~A");
  EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(Locator, OutlivesAServiceThatThrowsAndKeepsItsContext) {
  Add("A");
  Probe* b = Add("B");
  // Throws before the context is released, so both the probe and `kept` still hold it when the
  // locator checks.
  b->onDeactivate = [] { VCIllegalState::Throw("stuck"); };
  const VCPtr<IServiceContext> kept = b->context;

  m_locator.Reset();
  // The exception from B does not stop the teardown: A is still deactivated, and both are
  // destroyed in the usual order.
  EXPECT_EQ(m_diary, "+A+B-B-A~B~A");
  EXPECT_THAT(m_log.Lines(), ElementsAre(HasSubstr("stuck"), "ERROR Invalid IServiceContext::RetainCount() for 'B'"));
  // The context outlives its locator and must answer that nothing is found rather than reach for
  // services that are gone.
  EXPECT_THROW(kept->GetService("A"), NoSuchServiceException);
}

}  // namespace
}  // namespace tovi::services::core
