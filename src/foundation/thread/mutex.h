#pragma once

#include "foundation/base/win32.h"

namespace dovirederuro::thread {

// A lock for std::scoped_lock, not recursive. Unlike std::mutex it allocates nothing, so one in static storage works
// at any time and leaves nothing behind when the library is unloaded.
class Mutex {
 public:
  constexpr Mutex() = default;
  Mutex(const Mutex&) = delete;

  void lock() { AcquireSRWLockExclusive(&m_lock); }
  void unlock() { ReleaseSRWLockExclusive(&m_lock); }

 private:
  SRWLOCK m_lock = SRWLOCK_INIT;
};

}  // namespace dovirederuro::thread
