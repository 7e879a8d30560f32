#include "api/running.h"

#include <mutex>

#include "core/service/vantrell_exception.h"
#include "foundation/thread/mutex.h"

namespace tovi::api {
namespace {

// An owned reference, but not a VCPtr: when a process ends without terminating, its other threads are gone and the
// loader lock is held, and tearing the services down there would wait for ever.
IVantrell* g_vantrell = nullptr;

// Lent by g_vantrell.
IEventManager* g_eventManager = nullptr;
Mutex g_eventManagerLock;

void ShareEventManager(IEventManager* manager) {
  const std::scoped_lock lock(g_eventManagerLock);
  g_eventManager = manager;
}

template <class T>
VCPtr<T> CheckRunning(VCPtr<T> object) {
  ThrowUnless(object != nullptr, VantrellErrorCode_internalError, "VantrellSetup must be called first");
  return object;
}

}  // namespace

bool IsRunning() { return g_vantrell != nullptr; }

void StartRunning(VCPtr<IVantrell> runtime) {
  ShareEventManager(runtime->GetEventManager());
  g_vantrell = runtime.Detach();
}

void StopRunning() {
  ShareEventManager(nullptr);
  IVCType::Release(std::exchange(g_vantrell, nullptr));
}

VCPtr<IVantrell> RunningRuntime() { return CheckRunning<IVantrell>(g_vantrell); }

VCPtr<IEventManager> RunningEventManager() {
  std::unique_lock lock(g_eventManagerLock);
  VCPtr<IEventManager> manager = g_eventManager;
  lock.unlock();
  return CheckRunning(std::move(manager));
}

}  // namespace tovi::api
