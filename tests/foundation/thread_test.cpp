#include "foundation/thread/thread.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "foundation/thread/monitor.h"
#include "support/foundation_support.h"
#include "support/message_loop.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

constexpr double kPatienceSeconds = kPatience.count() / 1000.0;

// Returns once `condition`, tested inside the monitor of `object`, holds.
void AwaitInMonitor(const void* object, const auto& condition) {
  ASSERT_TRUE(PumpUntil([&] {
    VCSynchronized lock(object);
    return condition();
  }));
}

using Monitor = PooledTest;

TEST_F(Monitor, ExcludesOtherThreadsWhileManyObjectsShareTheRecords) {
  constexpr int kRounds = 1200;
  int counters[12] = {};
  std::vector<IVCThread*> threads;
  for (int i = 0; i < 8; ++i) {
    threads.push_back(Thread::Create([&] {
      for (int round = 0; round < kRounds; ++round) {
        int& counter = counters[round % std::size(counters)];
        VCSynchronized outer(&counter);
        const int before = counter;
        { VCSynchronized inner(&counter); }
        if (round % 7 == 0) SwitchToThread();
        counter = before + 1;
      }
    }));
  }
  for (IVCThread* thread : threads) thread->Join();
  EXPECT_THAT(counters, testing::Each(8 * kRounds / 12));
}

TEST_F(Monitor, NotifyAllWakesEveryWaiterWhateverItsDepth) {
  int waiting = 0;
  std::atomic<int> woken = 0;
  const auto wait = [&] {
    VCSynchronized outer(&waiting);
    VCSynchronized inner(&waiting);
    ++waiting;
    woken += inner.WaitFor(kPatienceSeconds);
  };
  IVCThread* waiters[] = {Thread::Create(wait), Thread::Create(wait)};
  AwaitInMonitor(&waiting, [&] { return waiting == 2; });
  VCSynchronized{&waiting}.NotifyAll();
  for (IVCThread* waiter : waiters) waiter->Join();
  EXPECT_EQ(woken, 2);
}

TEST_F(Monitor, ANotificationThatNobodyAwaitsIsLostAndTheMonitorIsHeldAfterATimeOut) {
  IVCThread* intruder = nullptr;
  {
    VCSynchronized outer(this);
    {
      VCSynchronized inner(this);
      inner.NotifyAll();
      EXPECT_FALSE(inner.WaitFor(0.02));
    }
    intruder = Thread::Create([this] { VCSynchronized lock(this); });
    EXPECT_EQ(intruder->JoinFor(0.05), DWORD{WAIT_TIMEOUT});
  }
  EXPECT_EQ(intruder->JoinFor(kPatienceSeconds), WAIT_OBJECT_0);
}

TEST_F(Monitor, ANotificationThatRacesWithATimeOutDoesNotWakeALaterWait) {
  bool waiting = false;
  bool notified = false;
  IVCThread* waiter = Thread::Create([&] {
    VCSynchronized lock(this);
    waiting = true;
    while (!notified) lock.WaitFor(0.001);
    EXPECT_FALSE(lock.WaitFor(0.02));
  });
  AwaitInMonitor(this, [&] { return waiting; });
  {
    // Meanwhile the waiter times out, but cannot come back in.
    VCSynchronized lock(this);
    waiter->JoinFor(0.05);
    notified = true;
    lock.NotifyAll();
  }
  waiter->Join();
}

using Threads = PooledTest;

TEST_F(Threads, RunInAPoolAndLetGoOfEverythingWhenTheyEnd) {
  const auto pooled = Make<IVCType>();
  const auto property = Make<IVCType>();
  const OwnedHandle go(CreateEventW(nullptr, false, false, nullptr));
  IVCThread* thread = nullptr;
  thread = Thread::Create([&] {
    WaitForSingleObject(go.get(), INFINITE);
    thread->Join();
    VCPtr(pooled).AutoRelease();
    thread->GetProperties()->Set(Str("key"), property);
  });
  EXPECT_THAT(Text(thread->GetName()), StartsWith("VCThread-"));
  EXPECT_TRUE(thread->IsAlive());
  SetEvent(go.get());
  thread->Join();
  EXPECT_FALSE(thread->IsAlive());
  for (const IVCType* object : {pooled.get(), property.get(), static_cast<IVCType*>(thread)}) {
    EXPECT_EQ(IVCType::RetainCount(object), 1);
  }
}

TEST_F(Threads, AnExceptionIsLoggedAndEndsOnlyItsThread) {
  struct Failing : IVCType {
    void Run() { VCIllegalArgument::Throw("bad"); }
  };
  const CapturedLog log;
  Thread::CreateNamed(New<thread::impl::Runnable<VCPtr<Failing>>>(Make<Failing>()), Str("first"))->Join();
  Thread::CreateNamed([] { throw std::runtime_error("worse"); }, Str("second"))->Join();
  EXPECT_THAT(log.Lines(), ElementsAre("ERROR IVCException in thread \"first\"",
                                       StartsWith("ERROR dovirederuro::base::VCIllegalArgument: bad"),
                                       "ERROR std::exception in thread \"second\": worse"));
}

TEST_F(Threads, PrioritiesRunFromZeroToOne) {
  VCSynchronized keepRunning(this);
  IVCThread* thread = Thread::Create([this] { VCSynchronized lock(this); });
  for (const auto& [set, read] : {std::pair(0.0, 0.0), {1.0, 1.0}, {0.5, 16 / 30.0}, {0.4, 0.5}}) {
    thread->SetPriority(set);
    EXPECT_DOUBLE_EQ(thread->GetPriority(), read);
  }
  for (const double bad : {-0.1, 1.5, double{NAN}}) {
    EXPECT_THAT([&] { thread->SetPriority(bad); }, Raises<VCIllegalArgument>(StartsWith("Bad priority: ")));
  }
}

TEST_F(Threads, KeepTheirLibraryLoadedUntilTheyEnd) {
  constexpr wchar_t kLibrary[] = L"threaded_library.dll";
  const OwnedHandle go(CreateEventW(nullptr, false, false, nullptr));
  const OwnedHandle done(CreateEventW(nullptr, false, false, nullptr));
  OwnedModule library(LoadLibraryW(kLibrary));
  ASSERT_TRUE(library);
  std::bit_cast<void (*)(HANDLE, HANDLE)>(GetProcAddress(library.get(), "StartRelay"))(go.get(), done.get());
  library.reset();
  ASSERT_NE(GetModuleHandleW(kLibrary), nullptr);

  EXPECT_EQ(SignalObjectAndWait(go.get(), done.get(), kPatience.count(), false), WAIT_OBJECT_0);
  EXPECT_TRUE(PumpUntil([&] { return GetModuleHandleW(kLibrary) == nullptr; }));
}

}  // namespace
}  // namespace tovi
