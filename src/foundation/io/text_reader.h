#pragma once

#include <optional>
#include <string_view>

#include "foundation/data/mutable_string.h"
#include "foundation/io/channel.h"

namespace dovirederuro::io {

// For one thread at a time.
class IVCTextReader : public IVCType {
 public:
  static constexpr int kEnd = -1;

  // The next UTF-16 unit, or kEnd.
  virtual int ReadChar() = 0;
  // Replaces `line` with the next line, which ends at CR, LF, CR LF or the end. False when there is none.
  virtual bool ReadLine(data::IVCMutableString* line) = 0;
  // Closes the channel too. Reading afterwards throws VCIllegalState.
  virtual void Close() = 0;
};

// A byte-order mark, which is skipped, or a zero among the first two bytes overrules the encoding given. In UTF-16 an
// odd last byte reads as U+FFFD.
class UnicodeReader final : public IVCTextReader {
 public:
  // kUTF8OrWindows1252 reads each whole UTF-8 character as such, and each byte that is not part of one (a surrogate
  // written as three bytes among them) as Windows-1252.
  enum class Encoding {
    kUTF8,
    kUTF16,
    kUTF16BigEndian,
    kUTF16LittleEndian,
    kSingleByte,
    kWindows1252,
    kUTF8OrWindows1252
  };

  static IVCTextReader* New(IVCChannel* channel, Encoding encoding = Encoding::kUTF8);

  UnicodeReader(IVCChannel* channel, Encoding encoding);

  int ReadChar() override;
  bool ReadLine(data::IVCMutableString* line) override;
  void Close() override;

 private:
  // Reads until `count` bytes are unread. False when the channel ends before that.
  bool Fill(std::size_t count);
  void DetectEncoding();
  uint8_t TakeByte();
  int ReadUnit();
  int ReadUTF8();
  int ReadUTF8OrWindows1252();
  // Decodes what the first `count` unread bytes begin with, up to two units, and takes the bytes it decoded.
  int TakeUTF8(std::size_t count);
  int ReadUTF16();

  const VCPtr<IVCChannel> m_channel;
  Encoding m_encoding;
  bool m_detected = false;
  bool m_closed = false;
  bool m_afterCR = false;
  std::optional<wchar_t> m_secondUnit;
  std::string_view m_unread;
  char m_buffer[4096];
};

}  // namespace dovirederuro::io
