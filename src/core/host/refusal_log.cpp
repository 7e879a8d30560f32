#include "core/host/refusal_log.h"

#include <mutex>
#include <utility>

namespace tovi {

void RefusalLog::NoteFirst(const char* format, FormatArguments arguments) noexcept {
  try {
    VCPtr<IVCString> line = VCString::FormatV(format, arguments);
    VCLog::Error("%@", line.get());
    const std::scoped_lock lock(m_mutex);
    m_first = std::move(line);
  } catch (...) {
    VCLog::Error("A refusal could not be described");
  }
}

void RefusalLog::LogRun() noexcept {
  VCPtr<IVCString> first;
  size_t refused = 0;
  {
    const std::scoped_lock lock(m_mutex);
    refused = m_refused.exchange(0);
    first = std::exchange(m_first, nullptr);
  }
  if (refused > 1 && first) VCLog::Error("Refused %d times in all: %@", refused, first.get());
}

}  // namespace tovi
