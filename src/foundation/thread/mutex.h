#pragma once

#include <atomic>

#include "foundation/base/win32.h"

namespace dovirederuro::thread {

// A lock for std::scoped_lock, not recursive. It allocates nothing, so one in static storage works at any time. Use it
// everywhere: on this target a std::mutex allocates a block that not even its destructor frees.
class Mutex {
 public:
  constexpr Mutex() = default;
  Mutex(const Mutex&) = delete;

  void lock() { AcquireSRWLockExclusive(&m_lock); }
  void unlock() { ReleaseSRWLockExclusive(&m_lock); }

 private:
  SRWLOCK m_lock = SRWLOCK_INIT;
};

// The same, but the thread that holds it may lock it again.
class RecursiveMutex {
 public:
  void lock() {
    if (m_owner != GetCurrentThreadId()) {
      m_mutex.lock();
      m_owner = GetCurrentThreadId();
    }
    ++m_depth;
  }

  void unlock() {
    if (--m_depth > 0) return;
    m_owner = 0;
    m_mutex.unlock();
  }

 private:
  Mutex m_mutex;
  std::atomic<DWORD> m_owner = 0;
  int m_depth = 0;
};

}  // namespace dovirederuro::thread
