#pragma once

#include <cstddef>

#include "foundation/foundation.h"
#include "foundation/thread/mutex.h"

namespace tovi {

// What one party has waiting for the host's thread, such as a page's posted calls, held within a count and a number of
// bytes. [any thread]
class WaitingShare {
 public:
  constexpr WaitingShare(size_t maxCount, size_t maxBytes) : m_maxCount(maxCount), m_maxBytes(maxBytes) {}
  WaitingShare(const WaitingShare&) = delete;
  WaitingShare& operator=(const WaitingShare&) = delete;

  // Room for one more item of `bytes`; false, and nothing taken, when it would pass either limit. An item larger than
  // the byte limit is never taken.
  bool Take(size_t bytes) noexcept;
  // Gives back what one Take of the same `bytes` took, once that item has been served or dropped.
  void Give(size_t bytes) noexcept;

  size_t Count() const noexcept;
  size_t Bytes() const noexcept;

 private:
  const size_t m_maxCount;
  const size_t m_maxBytes;
  mutable Mutex m_mutex;
  size_t m_count = 0;
  size_t m_bytes = 0;
};

}  // namespace tovi
