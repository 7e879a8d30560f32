#include "foundation/util/std_stream_log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/data/builder.h"

namespace dovirederuro::util {
namespace {

// Passes a message on with the controls of its arguments' texts spelled out (\r, \n, \t, \x01, \u2028), so that no
// text from outside can end the line or begin one that looks like the library's. What comes as ASCII is the message's
// own: its format, numbers and names.
class VisibleControls final : public data::IVCStringAppender {
 public:
  explicit VisibleControls(data::IVCStringAppender& line) : m_line(line) {}

  void AppendUTF16(const wchar_t* units, int count) override {
    const wchar_t* run = units;
    for (const wchar_t* unit = units; unit != units + count; ++unit) {
      if (!IsControl(*unit)) continue;
      const std::string name = NameOf(*unit);
      m_line.AppendUTF16(run, unit - run);
      m_line.AppendASCII(name.data(), name.size());
      run = unit + 1;
    }
    m_line.AppendUTF16(run, units + count - run);
  }

  void AppendString(const data::IVCString* string, int start, int count) override {
    const impl::Units units(string);
    const std::wstring_view text = units->substr(start, count);
    AppendUTF16(text.data(), text.size());
  }

  void AppendBytes(const char* bytes, int count, const IVCEncoding* encoding) override {
    impl::UTF16BuilderT<255> text;
    text.AppendBytes(bytes, count, encoding);
    AppendUTF16(text.View().data(), text.Length());
  }

  void AppendASCII(const char* bytes, int count) override { m_line.AppendASCII(bytes, count); }

 private:
  // The C0 and C1 controls, delete, and the two separators that some viewers take for line ends.
  static bool IsControl(wchar_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029;
  }

  static std::string NameOf(wchar_t unit) {
    switch (unit) {
      case '\r':
        return "\\r";
      case '\n':
        return "\\n";
      case '\t':
        return "\\t";
      default:
        break;
    }
    char name[8] = {};
    std::snprintf(name, sizeof name, unit > 0xFF ? "\\u%04X" : "\\x%02X", unsigned{unit});
    return name;
  }

  data::IVCStringAppender& m_line;
};

}  // namespace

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
  VisibleControls message(line);
  VCFormat::FormatV(message, format, arguments);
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
