// The runtime that the exports serve, from a successful VantrellSetup to VantrellTerminate.
#pragma once

#include "runtime/runtime.h"

namespace tovi::api {

// [UI thread]
bool IsRunning();
void StartRunning(VCPtr<IVantrell> runtime);
void StopRunning();

// Both throw a VantrellException while the library is not running. Only the event manager is for any thread: the
// runtime's last release has to happen on the UI thread.
VCPtr<IVantrell> RunningRuntime();
VCPtr<IEventManager> RunningEventManager();

}  // namespace tovi::api
