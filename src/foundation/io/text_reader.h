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

// A byte-order mark, which is skipped, or a zero among the first two bytes overrules the encoding given.
class UnicodeReader final : public IVCTextReader {
 public:
  enum class Encoding { kUTF8, kUTF16, kUTF16BigEndian, kUTF16LittleEndian, kSingleByte };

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
