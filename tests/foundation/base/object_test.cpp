#include <functional>
#include <numeric>
#include <thread>

#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

// Runs an action when it is destroyed.
class Probe : public IVCType {
 public:
  explicit Probe(std::function<void()> onDestroy) : m_onDestroy(std::move(onDestroy)) {}
  ~Probe() override { m_onDestroy(); }

 private:
  std::function<void()> m_onDestroy;
};

class Ownership : public Test {
 protected:
  VCPtr<Probe> Numbered(int number) {
    return Make<Probe>([this, number] { m_destroyed.push_back(number); });
  }

  std::vector<int> m_destroyed;
};

TEST_F(Ownership, NullAndStaticObjectsAreNeverCounted) {
  IVCType* const none = nullptr;
  IVCType::Release(IVCType::AutoRelease(IVCType::Retain(none)));
  EXPECT_EQ(IVCType::RetainCount(none), 0);

  IVCType::Release(Nil::Instance());
  EXPECT_EQ(IVCType::RetainCount(Nil::Instance()), 666);
}

TEST_F(Ownership, CountsStayExactWhileManyThreadsUsePools) {
  VCPtr<Probe> shared = Numbered(1);
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&] {
        for (int round = 0; round < 100; ++round) {
          PoolScope pool;
          for (int n = 0; n < 300; ++n) VCPtr<Probe>(shared).AutoRelease();
        }
      });
    }
  }
  EXPECT_EQ(IVCType::RetainCount(shared), 1);
  shared.Reset();
  EXPECT_THAT(m_destroyed, ElementsAre(1));
}

TEST_F(Ownership, AssignmentKeepsThePreviousObjectUntilTheScopeEnds) {
  VCPtr<Probe> holder = Numbered(1);
  {
    PoolScope pool;
    holder = Numbered(2);
    EXPECT_THAT(m_destroyed, IsEmpty());
  }
  EXPECT_THAT(m_destroyed, ElementsAre(1));
  holder = nullptr;
  EXPECT_THAT(m_destroyed, ElementsAre(1, 2)) << "outside a scope nothing waits";
}

TEST_F(Ownership, APoolReleasesItsNewestChunkFirstAndEachChunkInOrder) {
  {
    PoolScope pool;
    for (int i = 1; i <= 129; ++i) Numbered(i).AutoRelease();
  }
  std::vector<int> expected(129);
  std::iota(expected.begin(), expected.end(), 1);
  std::ranges::rotate(expected, expected.end() - 2);
  EXPECT_EQ(m_destroyed, expected);
}

TEST_F(Ownership, EndingAScopeEndsTheScopesInsideItFirst) {
  {
    PoolScope outer;
    Numbered(1).AutoRelease();
    IVCAutoReleasePool::Create();
    Numbered(2).AutoRelease();
  }
  EXPECT_THAT(m_destroyed, ElementsAre(2, 1));
}

TEST_F(Ownership, AScopeOpenedAgainInsideAnotherHoldsOnlyItsOwnObjects) {
  {
    PoolScope outer;
    Numbered(1).AutoRelease();
    for (int i = 2; i <= 3; ++i) {
      PoolScope inner;
      Numbered(i).AutoRelease();
    }
    EXPECT_THAT(m_destroyed, ElementsAre(2, 3));
    {
      PoolScope inner;
      IVCAutoReleasePool::Create();  // left open, so ended with the scope around it
      Numbered(4).AutoRelease();
    }
    EXPECT_THAT(m_destroyed, ElementsAre(2, 3, 4));
    Numbered(5).AutoRelease();
  }
  EXPECT_THAT(m_destroyed, ElementsAre(2, 3, 4, 1, 5));
}

TEST_F(Ownership, ADestructorMayUsePoolsWhileItsOwnDrains) {
  {
    PoolScope pool;
    New<Probe>([&] {
      Numbered(1).AutoRelease();
      PoolScope inner;
      Numbered(3).AutoRelease();
      m_destroyed.push_back(2);
    });
  }
  EXPECT_THAT(m_destroyed, ElementsAre(1, 2, 3));
}

TEST_F(Ownership, AThreadThatEndsReleasesWhatItsPoolsStillHold) {
  std::jthread([&] {
    { PoolScope pool; }
    Numbered(1).AutoRelease();
    IVCAutoReleasePool::Create();
    IVCAutoReleasePool::Create();
    Numbered(2).AutoRelease();
  }).join();
  EXPECT_THAT(m_destroyed, ElementsAre(2, 1));
}

TEST_F(Ownership, AutoReleasingWithoutAPoolIsLoggedAndLeaks) {
  CapturedLog log;
  Probe* leaked = nullptr;
  std::jthread([&] { leaked = Numbered(1).AutoRelease(); }).join();
  EXPECT_THAT(log.Lines(), ElementsAre(AllOf(StartsWith("ERROR *** IVCAutoReleasePool: Object "),
                                             EndsWith("Probe autoreleased with no pool in place - just leaking"))));
  EXPECT_THAT(m_destroyed, IsEmpty());
  IVCType::Release(leaked);
}

TEST(OwnershipDeathTest, AThrowingDestructorIsReportedAndEndsTheProcess) {
  EXPECT_DEATH(Make<Probe>([] { VCIllegalState::Throw("broken"); }),
               "FATAL Fatal error in dovirederuro::IVCType::Release\\s+dovirederuro::base::VCIllegalState: broken");
}

}  // namespace
}  // namespace tovi
