#include "foundation/util/std_stream_log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/data/builder.h"

namespace dovirederuro::util {
namespace {

// Passes a message on with its arguments' texts made fit for one line of the log: their controls spelled out (\r, \n,
// \t, \x01, \u2028), so that no text from outside can end the line or begin one that looks like the library's, and each
// cut at a length, so that no text from outside makes the line long. What comes as ASCII is the message's own: its
// format, numbers and names.
class ArgumentTexts final : public data::IVCStringAppender {
 public:
  ArgumentTexts(data::IVCStringAppender& line, size_t textUnits) : m_line(line), m_textUnits(textUnits) {}

  void AppendUTF16(const wchar_t* units, int count) override { Append({units, size_t(count)}, false); }

  void AppendString(const data::IVCString* string, int start, int count) override {
    const impl::Units units(string);
    Append(units->substr(start, count), false);
  }

  void AppendBytes(const char* bytes, int count, const IVCEncoding* encoding) override {
    // No encoding takes more than four bytes for a unit, so these give more units than are kept.
    const size_t decoded = m_textUnits < INT_MAX / 4 ? std::min<size_t>(count, 4 * (m_textUnits + 1)) : count;
    impl::UTF16BuilderT<255> text;
    text.AppendBytes(bytes, decoded, encoding);
    Append(text.View(), decoded < size_t(count));
  }

  void AppendASCII(const char* bytes, int count) override { m_line.AppendASCII(bytes, count); }

 private:
  void Append(std::wstring_view text, bool cut) {
    if (text.size() > m_textUnits) {
      // Not between the two halves of a pair.
      const bool splitsAPair = m_textUnits > 0 && IS_HIGH_SURROGATE(text[m_textUnits - 1]);
      text = text.substr(0, m_textUnits - splitsAPair);
      cut = true;
    }
    AppendVisible(text);
    if (cut) m_line.AppendCString("...(cut)");
  }

  void AppendVisible(std::wstring_view text) {
    size_t run = 0;
    for (size_t at = 0; at != text.size(); ++at) {
      if (!IsControl(text[at])) continue;
      const std::string name = NameOf(text[at]);
      m_line.AppendUTF16(text.data() + run, at - run);
      m_line.AppendASCII(name.data(), name.size());
      run = at + 1;
    }
    m_line.AppendUTF16(text.data() + run, text.size() - run);
  }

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
  const size_t m_textUnits;
};

}  // namespace

IVCLog* StdStreamLog::New(io::IVCFileChannel* file, size_t textUnits) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (file->Size() == 0) file->Write(kByteOrderMark.data(), kByteOrderMark.size());
  return dovirederuro::New<StdStreamLog>(file, textUnits);
}

IVCLog* StdStreamLog::New(const data::IVCString* path, bool keepContent) {
  using enum io::Win32FileChannel::Mode;
  return New(
      io::Win32FileChannel::Open(path, kWrite | kAppend | kCreate | kWriteThrough | (keepContent ? 0 : kTruncate)));
}

void StdStreamLog::LogV(LogLevel level, const char* format, FormatArguments arguments) {
  if (level > GetLevel()) return;
  SYSTEMTIME now;
  GetLocalTime(&now);

  impl::UTF8BuilderT<1023> line;
  VCFormat::Format(line, "%04d-%02d-%02d %02d:%02d:%02d:%03d : %-5s ", now.wYear, now.wMonth, now.wDay, now.wHour,
                   now.wMinute, now.wSecond, now.wMilliseconds, VCLog::LevelName(level));
  ArgumentTexts message(line, m_textUnits);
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
