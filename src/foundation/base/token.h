#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/base/win32.h"

// After windows.h.
#include <bcrypt.h>

namespace dovirederuro::base {

// Never null nor answered twice, short of 2^32 calls: a callback's context in place of an address. [any thread]
inline void* NewToken() {
  static constinit std::atomic<uintptr_t> s_last = 0;
  uintptr_t token;
  do token = s_last.fetch_add(1, std::memory_order_relaxed) + 1;
  while (token == 0);
  return reinterpret_cast<void*>(token);
}

// From the system's random generator, for a value that another process must not guess. 0 only when the generator
// fails. [any thread]
inline uint32_t NewSecretToken() {
  uint32_t token = 0;
  while (token == 0) {
    const auto bytes = reinterpret_cast<PUCHAR>(&token);
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof(token), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) return 0;
  }
  return token;
}

}  // namespace dovirederuro::base
