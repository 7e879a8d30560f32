#pragma once

#include <atomic>
#include <cstddef>

#include "foundation/foundation.h"
#include "foundation/thread/mutex.h"

namespace tovi {

// The refusals of one kind to one party, such as a page's posts past its bound. The first of a run is logged at ERROR,
// the default level; the others are only counted, and the run's count is logged when it ends, with the next request
// that is taken or with this object, so that a party that floods the library does not flood its log. [any thread]
class RefusalLog {
 public:
  RefusalLog() = default;
  RefusalLog(const RefusalLog&) = delete;
  RefusalLog& operator=(const RefusalLog&) = delete;
  ~RefusalLog() { EndRun(); }

  void Refuse(const char* format, const auto&... arguments) noexcept {
    if (m_refused.fetch_add(1) == 0) NoteFirst(format, {arguments...});
  }

  // For a request that was taken. Costs one load while nothing was refused.
  void EndRun() noexcept {
    if (m_refused.load(std::memory_order_relaxed)) LogRun();
  }

 private:
  void NoteFirst(const char* format, FormatArguments arguments) noexcept;
  void LogRun() noexcept;

  std::atomic<size_t> m_refused = 0;
  Mutex m_mutex;
  VCPtr<IVCString> m_first;
};

}  // namespace tovi
