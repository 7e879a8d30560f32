#pragma once

#include <atomic>
#include <cstdint>

namespace dovirederuro::base {

// Never null nor answered twice, short of 2^32 calls: a callback's context in place of an address. [any thread]
inline void* NewToken() {
  static constinit std::atomic<uintptr_t> s_last = 0;
  uintptr_t token;
  do token = s_last.fetch_add(1, std::memory_order_relaxed) + 1;
  while (token == 0);
  return reinterpret_cast<void*>(token);
}

}  // namespace dovirederuro::base
