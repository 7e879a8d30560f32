// Conversions between UTF-16 units and bytes. There are four encodings, each one static object, compared by identity.
// They never throw: they stop at what does not fit or cannot be converted, and say how far they got.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "foundation/base/object.h"

namespace dovirederuro::util {

// Whether every unit is below 0x80.
inline bool IsASCII(std::string_view text) {
  return std::ranges::all_of(text, [](char unit) { return (unit & 0x80) == 0; });
}
inline bool IsASCII(std::wstring_view units) {
  return std::ranges::all_of(units, [](wchar_t unit) { return unit < 0x80; });
}

class IVCEncoding : public IVCType {
 public:
  // Answers the units consumed. With a null buffer the bytes are only counted. A non-zero `replacement` stands in for
  // a unit that the encoding lacks.
  virtual int Encode(const wchar_t* units, int count, char replacement, char* buffer, int size, int* written) const = 0;
  // Answers the bytes consumed. With a null buffer the units are only counted.
  virtual int Decode(const char* bytes, int count, wchar_t* buffer, int capacity, int* written) const = 0;

  int EncodedSize(const wchar_t* units, int count, char replacement) const;
  int DecodedLength(const char* bytes, int count) const;

  virtual int MaxEncodedSize(int count) const = 0;
  virtual bool IsASCIICompatible() const = 0;
  // Whether the bytes are ASCII that this encoding reads as ASCII, each byte one unit.
  bool ReadsAsASCII(std::string_view bytes) const { return IsASCIICompatible() && IsASCII(bytes); }
  virtual bool IsUnicode() const { return true; }
  virtual uint32_t MaxChar() const { return 0x10FFFF; }
  virtual data::IVCString* Name() const = 0;

  void Describe(data::IVCStringAppender& out) const override;
};

class ASCII final : public IVCEncoding {
 public:
  static IVCEncoding* Instance();

  int Encode(const wchar_t* units, int count, char replacement, char* buffer, int size, int* written) const override;
  int Decode(const char* bytes, int count, wchar_t* buffer, int capacity, int* written) const override;
  int MaxEncodedSize(int count) const override { return count; }
  bool IsASCIICompatible() const override { return true; }
  bool IsUnicode() const override { return false; }
  uint32_t MaxChar() const override { return 127; }
  data::IVCString* Name() const override;
};

// Little-endian.
class UTF16 : public IVCEncoding {
 public:
  static IVCEncoding* Instance();

  int Encode(const wchar_t* units, int count, char replacement, char* buffer, int size, int* written) const override;
  int Decode(const char* bytes, int count, wchar_t* buffer, int capacity, int* written) const override;
  int MaxEncodedSize(int count) const override;
  bool IsASCIICompatible() const override { return false; }
  data::IVCString* Name() const override;

 private:
  virtual void CopyUnits(void* to, const void* from, int count) const;
};

// Big-endian.
class UTF16_Flipped final : public UTF16 {
 public:
  static IVCEncoding* Instance();

  data::IVCString* Name() const override;

 private:
  void CopyUnits(void* to, const void* from, int count) const override;
};

// Each maximal ill-formed subpart (a stray continuation byte, a sequence cut short, an overlong form, a value above
// U+10FFFF, a 5- or 6-byte form) decodes to one U+FFFD, and decoding goes on at the next byte. Surrogates written as
// three bytes decode to their unit. A sequence that the end of the input cuts short is left unconsumed, for the caller
// that has more bytes to come. Encoding writes well-formed UTF-8 only: a lone surrogate becomes U+FFFD.
class UTF8 final : public IVCEncoding {
 public:
  static IVCEncoding* Instance();

  int Encode(const wchar_t* units, int count, char replacement, char* buffer, int size, int* written) const override;
  int Decode(const char* bytes, int count, wchar_t* buffer, int capacity, int* written) const override;
  int MaxEncodedSize(int count) const override;
  bool IsASCIICompatible() const override { return true; }
  data::IVCString* Name() const override;

  // The length of the well-formed character that `bytes` begin with, or 0 when they begin with none (an ill-formed
  // part, a surrogate, a sequence cut short, or nothing).
  static int CharacterLength(std::string_view bytes);
};

}  // namespace dovirederuro::util
