// A library that a test can unload while one of its threads still runs.
#include "foundation/foundation.h"
#include "foundation/thread/thread.h"

using namespace tovi;

extern "C" __declspec(dllexport) void StartRelay(HANDLE awaited, HANDLE signalled) {
  PoolScope pool;
  Thread::Create([=] {
    WaitForSingleObject(awaited, INFINITE);
    SetEvent(signalled);
  });
}
