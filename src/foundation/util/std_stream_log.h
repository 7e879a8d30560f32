#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/io/channel.h"
#include "foundation/thread/mutex.h"
#include "foundation/util/log.h"

namespace dovirederuro::util {

// Writes time-stamped lines of UTF-8 to a channel, each with one write and a flush. The texts of a message's arguments
// are written with their controls spelled out (a line feed as \n), so that every line is the log's own, and each is cut
// after `textUnits` UTF-16 units, the cut marked with "...(cut)".
class StdStreamLog final : public impl::AbstractLog {
 public:
  static constexpr size_t kWholeTexts = SIZE_MAX;

  // A log on the end of a file, auto-released. An empty file gets a byte-order mark first.
  static IVCLog* New(io::IVCFileChannel* file, size_t textUnits = kWholeTexts);
  static IVCLog* New(const data::IVCString* path, bool keepContent);

  explicit StdStreamLog(io::IVCChannel* channel, size_t textUnits = kWholeTexts)
      : m_channel(channel), m_textUnits(textUnits) {}

  void LogV(LogLevel level, const char* format, FormatArguments arguments) override;

 private:
  const VCPtr<io::IVCChannel> m_channel;
  const size_t m_textUnits;
  thread::Mutex m_writing;
};

}  // namespace dovirederuro::util
