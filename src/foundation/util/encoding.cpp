#include "foundation/util/encoding.h"

#include <algorithm>
#include <climits>

#include "foundation/data/literal.h"

namespace dovirederuro::util {
namespace {

constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr wchar_t kHighSurrogate = 0xD800;
constexpr wchar_t kLowSurrogate = 0xDC00;

bool IsSurrogate(wchar_t unit, wchar_t kind) { return (unit & 0xFC00) == kind; }

template <class Encoding>
IVCEncoding* TheEncoding() {
  static base::Static<Encoding> s_instance;
  return s_instance.get();
}

// A code point and the bytes that spell it, or U+FFFD and the bytes of one maximal ill-formed subpart. A length of 0
// means that the bytes end inside a sequence that could still be whole.
struct Sequence {
  uint32_t code;
  int length;
  bool illFormed = false;
};

Sequence SequenceAt(const uint8_t* bytes, int count) {
  const uint8_t lead = bytes[0];
  if (lead < 0x80) return {lead, 1};
  // The range of the first continuation byte excludes overlong forms and values above U+10FFFF. Surrogates written as
  // three bytes, as other writers make them, are let through; encoding makes each lone one U+FFFD.
  int trailing = 0;
  uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    if (lead == 0xE0) low = 0xA0;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1, true};
  }

  uint32_t code = lead & (0x7F >> (trailing + 1));
  for (int i = 1; i <= trailing; ++i) {
    if (i == count) return {0, 0};
    if (bytes[i] < (i == 1 ? low : 0x80) || bytes[i] > (i == 1 ? high : 0xBF)) return {kReplacementCharacter, i, true};
    code = code << 6 | (bytes[i] & 0x3F);
  }
  return {code, trailing + 1};
}

// One less than the largest int, which leaves room for a terminator.
int BoundedProduct(int count, int bytesPerUnit) {
  return std::min<int64_t>(int64_t{count} * bytesPerUnit, INT_MAX - 1);
}

}  // namespace

int IVCEncoding::EncodedSize(const wchar_t* units, int count, char replacement) const {
  int size = 0;
  Encode(units, count, replacement, nullptr, INT_MAX, &size);
  return size;
}

int IVCEncoding::DecodedLength(const char* bytes, int count) const {
  int length = 0;
  Decode(bytes, count, nullptr, INT_MAX, &length);
  return length;
}

void IVCEncoding::Describe(data::IVCStringAppender& out) const { out.Append(Name()); }

IVCEncoding* ASCII::Instance() { return TheEncoding<ASCII>(); }

data::IVCString* ASCII::Name() const { return "US-ASCII"_s; }

int ASCII::Encode(const wchar_t* units, int count, char replacement, char* buffer, int size, int* written) const {
  const int limit = buffer ? std::min(count, size) : count;
  int done = 0;
  for (; done < limit && (units[done] <= 127 || replacement); ++done) {
    if (buffer) buffer[done] = units[done] <= 127 ? static_cast<char>(units[done]) : replacement;
  }
  return *written = done;
}

int ASCII::Decode(const char* bytes, int count, wchar_t* buffer, int capacity, int* written) const {
  if (buffer) {
    count = std::min(count, capacity);
    std::copy_n(reinterpret_cast<const unsigned char*>(bytes), count, buffer);
  }
  return *written = count;
}

IVCEncoding* UTF16::Instance() { return TheEncoding<UTF16>(); }

data::IVCString* UTF16::Name() const { return "UTF-16LE"_s; }

int UTF16::MaxEncodedSize(int count) const { return BoundedProduct(count, 2); }

int UTF16::Encode(const wchar_t* units, int count, char, char* buffer, int size, int* written) const {
  if (buffer) {
    count = std::min(count, size / 2);
    CopyUnits(buffer, units, count);
  }
  *written = 2 * count;
  return count;
}

int UTF16::Decode(const char* bytes, int count, wchar_t* buffer, int capacity, int* written) const {
  *written = buffer ? std::min(count / 2, capacity) : count / 2;
  if (buffer) CopyUnits(buffer, bytes, *written);
  return 2 * *written;
}

void UTF16::CopyUnits(void* to, const void* from, int count) const {
  std::copy_n(static_cast<const char*>(from), 2 * count, static_cast<char*>(to));
}

IVCEncoding* UTF16_Flipped::Instance() { return TheEncoding<UTF16_Flipped>(); }

data::IVCString* UTF16_Flipped::Name() const { return "UTF-16BE"_s; }

void UTF16_Flipped::CopyUnits(void* to, const void* from, int count) const {
  for (int i = 0; i < 2 * count; ++i) static_cast<char*>(to)[i] = static_cast<const char*>(from)[i ^ 1];
}

IVCEncoding* UTF8::Instance() { return TheEncoding<UTF8>(); }

data::IVCString* UTF8::Name() const { return "UTF-8"_s; }

int UTF8::MaxEncodedSize(int count) const { return BoundedProduct(count, 3); }

int UTF8::Encode(const wchar_t* units, int count, char, char* buffer, int size, int* written) const {
  static constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  int consumed = 0, length = 0;
  while (consumed < count) {
    uint32_t code = units[consumed];
    const bool isPair =
        IsSurrogate(code, kHighSurrogate) && consumed + 1 < count && IsSurrogate(units[consumed + 1], kLowSurrogate);
    if (isPair)
      code = kFirstSupplementary + ((code - kHighSurrogate) << 10) + (units[consumed + 1] - kLowSurrogate);
    else if (IsSurrogate(code, kHighSurrogate) || IsSurrogate(code, kLowSurrogate))
      code = kReplacementCharacter;

    const int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : isPair ? 3 : 2;
    if (buffer) {
      if (size - length <= trailing) break;
      for (int i = trailing; i > 0; --i, code >>= 6) buffer[length + i] = static_cast<char>(0x80 | (code & 0x3F));
      buffer[length] = static_cast<char>(kLeadMarks[trailing] | code);
    }
    length += 1 + trailing;
    consumed += isPair ? 2 : 1;
  }
  *written = length;
  return consumed;
}

int UTF8::CharacterLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto [code, length, illFormed] = SequenceAt(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                    static_cast<int>(std::min<std::size_t>(bytes.size(), 4)));
  const bool isSurrogate = code >= kHighSurrogate && code < kLowSurrogate + 0x400;
  return illFormed || isSurrogate ? 0 : length;
}

int UTF8::Decode(const char* bytes, int count, wchar_t* buffer, int capacity, int* written) const {
  const auto* input = reinterpret_cast<const uint8_t*>(bytes);
  if (!buffer) capacity = INT_MAX;

  int consumed = 0, length = 0;
  while (consumed < count && length < capacity) {
    const Sequence sequence = SequenceAt(input + consumed, count - consumed);
    if (sequence.length == 0) break;
    uint32_t code = sequence.code;
    if (code >= kFirstSupplementary) {
      if (capacity - length < 2) break;
      if (buffer) buffer[length] = kHighSurrogate + ((code - kFirstSupplementary) >> 10);
      ++length;
      code = kLowSurrogate + (code & 0x3FF);
    }
    if (buffer) buffer[length] = code;
    ++length;
    consumed += sequence.length;
  }
  *written = length;
  return consumed;
}

}  // namespace dovirederuro::util
