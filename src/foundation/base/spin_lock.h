#pragma once

#include <xmmintrin.h>

#include <atomic>

#include "foundation/base/win32.h"

namespace dovirederuro::base {

// For very short sections. It needs no construction and no destruction, so statics may use it at any time.
class VCSpinLock {
 public:
  void lock() {
    constexpr int kSpinsBeforeYielding = 32;
    while (!try_lock()) {
      for (int spins = 0; m_locked.load(std::memory_order_relaxed); ++spins) {
        _mm_pause();
        if (spins >= kSpinsBeforeYielding) SwitchToThread();
      }
    }
  }
  bool try_lock() { return !m_locked.exchange(true, std::memory_order_acquire); }
  void unlock() { m_locked.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> m_locked = false;
};

}  // namespace dovirederuro::base
