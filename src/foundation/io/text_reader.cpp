#include "foundation/io/text_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/util/encoding.h"

namespace dovirederuro::io {
namespace {

using Encoding = UnicodeReader::Encoding;

constexpr std::size_t kLongestMark = 3;
constexpr std::size_t kLongestSequence = 4;
constexpr wchar_t kReplacementCharacter = 0xFFFD;

// The characters of bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves free stand for the C1 controls, as
// Windows decodes them; the bytes from 0xA0 up are those of Latin-1.
constexpr wchar_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

wchar_t FromWindows1252(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte; }

constexpr std::pair<std::string_view, Encoding> kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", Encoding::kUTF8},
    {"\xFF\xFE", Encoding::kUTF16LittleEndian},
    {"\xFE\xFF", Encoding::kUTF16BigEndian},
};

}  // namespace

IVCTextReader* UnicodeReader::New(IVCChannel* channel, Encoding encoding) {
  return dovirederuro::New<UnicodeReader>(channel, encoding);
}

UnicodeReader::UnicodeReader(IVCChannel* channel, Encoding encoding)
    : m_channel(base::NotNull(channel)), m_encoding(encoding) {}

int UnicodeReader::ReadChar() {
  m_afterCR = false;
  return ReadUnit();
}

bool UnicodeReader::ReadLine(data::IVCMutableString* line) {
  base::NotNull(line)->Clear();
  for (int unit; (unit = ReadUnit()) != kEnd;) {
    const bool afterCR = std::exchange(m_afterCR, unit == '\r');
    if (unit == '\n' && afterCR) continue;
    if (unit == '\r' || unit == '\n') return true;
    line->AppendChar(unit);
  }
  return !line->IsEmpty();
}

void UnicodeReader::Close() {
  m_closed = true;
  m_channel->Close();
}

bool UnicodeReader::Fill(std::size_t count) {
  while (m_unread.size() < count) {
    const std::size_t kept = m_unread.size();
    if (kept != 0) std::memmove(m_buffer, m_unread.data(), kept);
    m_unread = {m_buffer, kept};
    const int read = m_channel->Read(m_buffer + kept, sizeof(m_buffer) - kept);
    if (read == 0) return false;
    m_unread = {m_buffer, kept + read};
  }
  return true;
}

void UnicodeReader::DetectEncoding() {
  // A text shorter than the longest mark may still begin with one.
  Fill(kLongestMark);
  for (const auto& [mark, encoding] : kByteOrderMarks) {
    if (!m_unread.starts_with(mark)) continue;
    m_unread.remove_prefix(mark.size());
    m_encoding = encoding;
    return;
  }
  if (m_unread.size() >= 2 && m_unread[1] == 0) {
    m_encoding = Encoding::kUTF16LittleEndian;
  } else if (m_unread.size() >= 2 && m_unread[0] == 0) {
    m_encoding = Encoding::kUTF16BigEndian;
  }
}

uint8_t UnicodeReader::TakeByte() {
  const uint8_t byte = m_unread.front();
  m_unread.remove_prefix(1);
  return byte;
}

int UnicodeReader::ReadUnit() {
  if (m_closed) base::VCIllegalState::Throw("Channel Closed");
  if (!std::exchange(m_detected, true)) DetectEncoding();
  switch (m_encoding) {
    case Encoding::kUTF8:
      return ReadUTF8();
    case Encoding::kSingleByte:
      return Fill(1) ? TakeByte() : kEnd;
    case Encoding::kWindows1252:
      return Fill(1) ? FromWindows1252(TakeByte()) : kEnd;
    case Encoding::kUTF8OrWindows1252:
      return ReadUTF8OrWindows1252();
    default:
      return ReadUTF16();
  }
}

int UnicodeReader::ReadUTF8() {
  if (m_secondUnit) return *std::exchange(m_secondUnit, std::nullopt);
  if (!Fill(1)) return kEnd;
  if (static_cast<uint8_t>(m_unread.front()) < 0x80) return TakeByte();

  // Near the end fewer bytes are left than the longest sequence has, and may well be enough for this one.
  Fill(kLongestSequence);
  return TakeUTF8(std::min(m_unread.size(), kLongestSequence));
}

int UnicodeReader::TakeUTF8(std::size_t count) {
  wchar_t units[2];
  int decoded = 0;
  const int consumed = util::UTF8::Instance()->Decode(m_unread.data(), static_cast<int>(count), units, 2, &decoded);
  // Only the end of the text can leave a sequence undecoded, and what is left of it is one ill-formed part.
  m_unread.remove_prefix(consumed > 0 ? consumed : count);
  if (decoded == 2) m_secondUnit = units[1];
  return decoded > 0 ? units[0] : kReplacementCharacter;
}

int UnicodeReader::ReadUTF8OrWindows1252() {
  if (m_secondUnit) return *std::exchange(m_secondUnit, std::nullopt);
  Fill(kLongestSequence);
  if (m_unread.empty()) return kEnd;
  const int length = util::UTF8::CharacterLength(m_unread);
  return length > 0 ? TakeUTF8(length) : FromWindows1252(TakeByte());
}

int UnicodeReader::ReadUTF16() {
  if (!Fill(2)) {
    if (m_unread.empty()) return kEnd;
    m_unread = {};
    return kReplacementCharacter;
  }
  const int first = TakeByte();
  const int second = TakeByte();
  return m_encoding == Encoding::kUTF16BigEndian ? first << 8 | second : second << 8 | first;
}

}  // namespace dovirederuro::io
