#pragma once

#include "foundation/io/channel.h"
#include "foundation/thread/mutex.h"
#include "foundation/util/log.h"

namespace dovirederuro::util {

// Writes time-stamped lines of UTF-8 to a channel, each with one write and a flush. The texts of a message's arguments
// are written with their controls spelled out (a line feed as \n), so that every line is the log's own.
class StdStreamLog final : public impl::AbstractLog {
 public:
  // A log on the end of a file, auto-released. An empty file gets a byte-order mark first.
  static IVCLog* New(const data::IVCString* path, bool keepContent);

  explicit StdStreamLog(io::IVCChannel* channel) : m_channel(channel) {}

  void LogV(LogLevel level, const char* format, FormatArguments arguments) override;

 private:
  const VCPtr<io::IVCChannel> m_channel;
  thread::Mutex m_writing;
};

}  // namespace dovirederuro::util
