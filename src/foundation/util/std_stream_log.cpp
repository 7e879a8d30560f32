#include "foundation/util/std_stream_log.h"

#include <mutex>
#include <string_view>

#include "foundation/data/builder.h"

namespace dovirederuro::util {

IVCLog* StdStreamLog::New(const data::IVCString* path, bool keepContent) {
  using enum io::Win32FileChannel::Mode;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  io::IVCFileChannel* file =
      io::Win32FileChannel::Open(path, kWrite | kAppend | kCreate | kWriteThrough | (keepContent ? 0 : kTruncate));
  if (file->Size() == 0) file->Write(kByteOrderMark.data(), kByteOrderMark.size());
  return dovirederuro::New<StdStreamLog>(file);
}

void StdStreamLog::LogV(LogLevel level, const char* format, FormatArguments arguments) {
  if (level > GetLevel()) return;
  SYSTEMTIME now;
  GetLocalTime(&now);

  impl::UTF8BuilderT<1023> line;
  VCFormat::Format(line, "%04d-%02d-%02d %02d:%02d:%02d:%03d : %-5s ", now.wYear, now.wMonth, now.wDay, now.wHour,
                   now.wMinute, now.wSecond, now.wMilliseconds, VCLog::LevelName(level));
  VCFormat::FormatV(line, format, arguments);
  VCFormat::Format(line, "\n");

  // A channel finds its end and writes there in two steps, between which another line could be lost.
  const std::scoped_lock lock(m_writing);
  m_channel->Write(line.View().data(), line.View().size());
  m_channel->Flush();
}

IVCLog* VCLog::CreateDefaultLog() {
  static base::Static<StdStreamLog> s_log(io::StdStream::Err());
  return s_log.get();
}

}  // namespace dovirederuro::util
