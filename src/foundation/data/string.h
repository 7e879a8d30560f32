#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/ptr.h"
#include "foundation/util/encoding.h"
#include "foundation/util/format.h"

namespace dovirederuro::data {

class IVCMutableList;
class IVCMutableString;

struct VCRange {
  int location = -1;
  int length = 0;

  bool Found() const { return location >= 0; }
  bool operator==(const VCRange&) const = default;
};

// A sequence of UTF-16 units. An immutable one may be shared by any threads. Strings and buffers that an operation
// returns are auto-released; an index or range outside the string throws VCOutOfRange, a null string VCNullPtr.
class IVCString : public util::IVCCloning {
 public:
  // Equal texts are equal and hash alike, whatever their classes.
  bool Equals(const IVCType* other) const override;
  uint32_t Hash() const override;
  uint32_t FullHash() const override;
  void Describe(IVCStringAppender& out) const override;
  [[nodiscard]] IVCString* Clone() const override { return Retain(const_cast<IVCString*>(this)); }

  virtual int Length() const = 0;
  virtual void GetChars(wchar_t* units, int start, int count) const;
  wchar_t CharAt(int index) const;

  // Zero-terminated forms, valid until the innermost pool ends and no longer than the string.
  const char* UTF8CString() const;
  const wchar_t* UTF16() const;
  virtual const char* CString(const util::IVCEncoding* encoding) const;
  // The string's own zero-terminated units; null for a literal.
  virtual const wchar_t* UTF16Pointer() const = 0;

  // Copies that need no pool.
  std::string ToUTF8() const;
  std::wstring ToUTF16() const;

  // Encodes a range and answers the units encoded. With a null buffer the bytes are only counted.
  virtual int GetBytes(int start, int count, const util::IVCEncoding* encoding, char replacement, char* buffer,
                       int size, int* written) const;
  // Writes at most size - 1 bytes and a zero; true when the whole string went in.
  bool GetCString(char* buffer, int size, const util::IVCEncoding* encoding) const;

  bool IsEmpty() const { return Length() == 0; }
  VCRange Find(const IVCString* target) const;
  bool StartsWith(const IVCString* prefix) const;
  bool EndsWith(const IVCString* suffix) const;

  IVCString* Substring(int start, int count) const;
  IVCString* SubstringFrom(int start) const;
  IVCString* Trim() const;
  IVCString* ToLowerCase() const;
  // The pieces between the separators, empty ones included.
  IVCMutableList* Split(const IVCString* separator) const;
  IVCMutableString* MutableCopy() const;

  // The number that the first 31 characters begin with, or 0. The decimal point is "." in every locale.
  int IntValue() const;
  double ToDouble() const;
  // The same, but they throw VCSysError when there is no number.
  int IntValueBase(int base) const;
  double DoubleValue() const;
};

inline bool IsNullOrEmpty(const IVCString* string) { return !string || string->IsEmpty(); }
inline std::string ToUTF8OrEmpty(const IVCString* string) { return string ? string->ToUTF8() : std::string(); }

// A sink for text. A negative count throws VCIllegalArgument; null with anything to append, VCNullPtr.
class IVCStringAppender {
 public:
  virtual ~IVCStringAppender() = default;

  virtual void AppendUTF16(const wchar_t* units, int count) = 0;
  virtual void AppendString(const IVCString* string, int start, int count) = 0;
  // Bytes that end inside a character end with U+FFFD, as a character cut short anywhere else becomes.
  virtual void AppendBytes(const char* bytes, int count, const util::IVCEncoding* encoding) = 0;
  // For the writer's own text: formats, numbers, names. Texts from elsewhere come through the others.
  virtual void AppendASCII(const char* bytes, int count) = 0;

  void Append(const IVCString* string);
  void AppendCString(const char* ascii);
};

// The immutable string that every factory makes. Its units follow it in the same allocation.
class UTF16String final : public IVCString {
 public:
  static VCPtr<IVCString> CreateRef(const wchar_t* units, int count);
  // Each of the ASCII bytes becomes one unit.
  static VCPtr<IVCString> CreateRef(const char* ascii, int count);
  // Takes over a block of the C heap that has room for this object, then `length` units, then a zero.
  static VCPtr<IVCString> AdoptBlock(void* block, int length);

  bool Equals(const IVCType* other) const override;
  uint32_t Hash() const override;
  int Length() const override { return m_length; }
  const wchar_t* UTF16Pointer() const override { return reinterpret_cast<const wchar_t*>(this + 1); }

 private:
  friend class base::VCMemory;
  explicit UTF16String(int length) : m_length(length) {}

  const int m_length;
  mutable std::atomic<uint32_t> m_hash = 0;  // 0 until it is first asked for.
};

// Factories of immutable strings. Null throws VCNullPtr.
namespace VCString {

IVCString* Empty();
IVCString* FromUTF8(const char* text);
IVCString* FromUTF8(std::string_view text);
IVCString* FromUTF8Bytes(const char* bytes, int count);
IVCString* FromBytes(const void* bytes, int count, const util::IVCEncoding* encoding);
IVCString* FromCString(const char* text, const util::IVCEncoding* encoding);
IVCString* FromUTF16(const wchar_t* text);
IVCString* FromUTF16(std::wstring_view text);
IVCString* FromUTF16Chars(const wchar_t* units, int count);
IVCString* FromInt(int value);
IVCString* Copy(const IVCString* string);
IVCString* Concat(const IVCString* first, const IVCString* second);
// Percent-encodes every byte of UTF-8 `text` but letters, digits and - _ . ~
IVCString* URLEncode(const char* text, bool spaceAsPlus);

VCPtr<IVCString> FormatV(const char* format, util::FormatArguments arguments);
IVCString* FormatArgs(const char* format, util::FormatArguments arguments);
VCPtr<IVCString> FormatRef(const char* format, const auto&... arguments) { return FormatV(format, {arguments...}); }
IVCString* Format(const char* format, const auto&... arguments) { return FormatArgs(format, {arguments...}); }

}  // namespace VCString
}  // namespace dovirederuro::data
