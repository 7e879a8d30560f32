#include "foundation/data/string.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "foundation/base/allocator.h"
#include "foundation/base/cast.h"
#include "foundation/base/win32.h"
#include "foundation/data/list.h"
#include "foundation/data/literal.h"
#include "foundation/data/mutable_string.h"
#include "foundation/system/sys_error.h"

namespace dovirederuro::data {
namespace {

using base::NotNull;
using impl::Units;
using util::IVCEncoding;
namespace VCCheck = base::VCCheck;

template <class T>
T* AllocInPool(int count) {
  return static_cast<T*>(base::VCMemory::AllocAutoReleased(count * sizeof(T), base::Malloc::Instance()));
}

std::string NumberText(const IVCString& string) {
  char text[32];
  string.GetCString(text, sizeof text, util::ASCII::Instance());
  return text;
}

// strtod follows the C runtime's locale, which belongs to the host: hand it the decimal point that it expects.
std::string WithLocalDecimalPoint(std::string text) {
  const std::string_view point = std::localeconv()->decimal_point;
  if (point == ".") return text;
  text.resize(std::min(text.size(), text.find(point)));
  if (const std::size_t at = text.find('.'); at != text.npos) text.replace(at, 1, point);
  return text;
}

}  // namespace

bool IVCString::Equals(const IVCType* other) const {
  if (other == this) return true;
  const auto* string = As<IVCString>(other);
  return string && string->Length() == Length() && *Units(this) == *Units(string);
}

// The order of every map rests on this function, which reads only the two ends of a long text.
uint32_t IVCString::Hash() const {
  constexpr int kEnd = 8;
  const int length = Length();
  const int taken = std::min(length, 2 * kEnd);
  const int tail = std::min(length, kEnd);
  wchar_t units[2 * kEnd];
  GetChars(units, 0, taken - tail);
  GetChars(units + taken - tail, length - tail, tail);

  uint32_t hash = length;
  for (int i = 0; i < taken; ++i) hash = hash * 257 + units[i];
  return (hash << (length % 32)) + hash;
}

uint32_t IVCString::FullHash() const {
  const Units units(this);
  uint32_t hash = 2166136261u;
  for (const wchar_t unit : *units) hash = (hash ^ unit) * 16777619u;
  return hash;
}

void IVCString::Describe(IVCStringAppender& out) const { out.Append(this); }

void IVCString::GetChars(wchar_t* units, int start, int count) const {
  VCCheck::Range({start, count}, Length());
  VCCheck::Length(units, count);
  std::copy_n(UTF16Pointer() + start, count, units);
}

wchar_t IVCString::CharAt(int index) const {
  VCCheck::Index(index, Length());
  wchar_t unit;
  GetChars(&unit, index, 1);
  return unit;
}

const char* IVCString::UTF8CString() const { return CString(util::UTF8::Instance()); }

const wchar_t* IVCString::UTF16() const {
  if (const wchar_t* units = UTF16Pointer()) return units;
  auto* copy = AllocInPool<wchar_t>(Length() + 1);
  GetChars(copy, 0, Length());
  return copy;
}

const char* IVCString::CString(const IVCEncoding* encoding) const {
  const int size = NotNull(encoding)->MaxEncodedSize(Length()) + 1;
  char* bytes = AllocInPool<char>(size);
  if (!GetCString(bytes, size, encoding)) base::VCException::Throw("IVCString::CString failed");
  return bytes;
}

std::string IVCString::ToUTF8() const {
  // Most texts are ASCII, whose UTF-8 is their units one for one.
  const Units units(this);
  if (util::IsASCII(*units)) return {units->begin(), units->end()};
  impl::UTF8BuilderT<1023> text;
  text.Append(this);
  return std::string(text.View());
}

std::wstring IVCString::ToUTF16() const { return std::wstring(*Units(this)); }

int IVCString::GetBytes(int start, int count, const IVCEncoding* encoding, char replacement, char* buffer, int size,
                        int* written) const {
  VCCheck::Range({start, count}, Length());
  VCCheck::Length(buffer, size);
  const int encoded = NotNull(encoding)->Encode(Units(this)->data() + start, count, replacement, buffer, size, written);
  return buffer ? encoded : count;
}

bool IVCString::GetCString(char* buffer, int size, const IVCEncoding* encoding) const {
  int written = 0;
  const int encoded = GetBytes(0, Length(), encoding, 0, NotNull(buffer), size - 1, &written);
  buffer[written] = '\0';
  return encoded == Length();
}

VCRange IVCString::Find(const IVCString* target) const {
  const std::size_t at = Units(this)->find(*Units(target));
  if (at == std::wstring_view::npos || IsEmpty()) return {};
  return {static_cast<int>(at), target->Length()};
}

bool IVCString::StartsWith(const IVCString* prefix) const { return Units(this)->starts_with(*Units(prefix)); }

bool IVCString::EndsWith(const IVCString* suffix) const { return Units(this)->ends_with(*Units(suffix)); }

IVCString* IVCString::Substring(int start, int count) const {
  VCCheck::Range({start, count}, Length());
  return VCString::FromUTF16(Units(this)->substr(start, count));
}

IVCString* IVCString::SubstringFrom(int start) const { return Substring(start, Length() - start); }

IVCString* IVCString::Trim() const {
  impl::UTF16BuilderT<255> text;
  text.Append(this);
  text.Trim();
  return text.Length() == Length() ? AutoRelease(Clone()) : text.TakeString().AutoRelease();
}

IVCString* IVCString::ToLowerCase() const {
  std::wstring text = ToUTF16();
  LCMapStringW(LOCALE_NEUTRAL, LCMAP_LOWERCASE, text.data(), text.size(), text.data(), text.size());
  return VCString::FromUTF16(text);
}

IVCMutableList* IVCString::Split(const IVCString* separator) const {
  const Units text(this), mark(separator);
  IVCMutableList* pieces = MutableList::New();
  std::wstring_view rest = *text;
  for (std::size_t at; !mark->empty() && (at = rest.find(*mark)) != rest.npos; rest.remove_prefix(at + mark->size())) {
    pieces->Add(VCString::FromUTF16(rest.substr(0, at)));
  }
  return pieces->Add(VCString::FromUTF16(rest));
}

IVCMutableString* IVCString::MutableCopy() const { return MutableString::New()->Append(this); }

int IVCString::IntValue() const { return std::strtol(NumberText(*this).c_str(), nullptr, 10); }

double IVCString::ToDouble() const { return std::strtod(WithLocalDecimalPoint(NumberText(*this)).c_str(), nullptr); }

int IVCString::IntValueBase(int base) const {
  const std::string text = NumberText(*this);
  char* end = nullptr;
  errno = EINVAL;
  const int value = std::strtol(text.c_str(), &end, base);
  if (end == text.c_str()) system::VCSysError::ThrowErrnoCall("strtol");
  return value;
}

double IVCString::DoubleValue() const {
  const std::string text = WithLocalDecimalPoint(NumberText(*this));
  char* end = nullptr;
  errno = EINVAL;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) system::VCSysError::ThrowErrnoCall("strtod");
  return value;
}

void IVCStringAppender::Append(const IVCString* string) { AppendString(string, 0, NotNull(string)->Length()); }

void IVCStringAppender::AppendCString(const char* ascii) { AppendASCII(ascii, std::strlen(NotNull(ascii))); }

VCPtr<IVCString> UTF16String::CreateRef(const wchar_t* units, int count) {
  VCCheck::Length(units, count);
  void* block = operator new(sizeof(UTF16String) + (count + 1) * sizeof(wchar_t));
  std::copy_n(units, count, reinterpret_cast<wchar_t*>(static_cast<UTF16String*>(block) + 1));
  return AdoptBlock(block, count);
}

VCPtr<IVCString> UTF16String::CreateRef(const char* ascii, int count) {
  VCCheck::Length(ascii, count);
  void* block = operator new(sizeof(UTF16String) + (count + 1) * sizeof(wchar_t));
  std::copy_n(reinterpret_cast<const unsigned char*>(ascii), count,
              reinterpret_cast<wchar_t*>(static_cast<UTF16String*>(block) + 1));
  return AdoptBlock(block, count);
}

VCPtr<IVCString> UTF16String::AdoptBlock(void* block, int length) {
  auto* string = PlacementNew<UTF16String>(block, length);
  reinterpret_cast<wchar_t*>(string + 1)[length] = L'\0';
  return VCPtr<IVCString>::Adopt(string);
}

// Long texts that differ only in the middle share one chain of a map, so a lookup may come here once for every key:
// spare it the dynamic_cast, which compares class names.
bool UTF16String::Equals(const IVCType* other) const {
  if (!other || &typeid(*other) != &typeid(UTF16String)) return IVCString::Equals(other);
  const auto* string = static_cast<const UTF16String*>(other);
  if (string->m_length != m_length) return false;
  // From the end, since paths and ids share their beginnings.
  const wchar_t *left = UTF16Pointer(), *right = string->UTF16Pointer();
  int rest = m_length;
  while (rest > 0 && left[rest - 1] == right[rest - 1]) --rest;
  return rest == 0;
}

uint32_t UTF16String::Hash() const {
  uint32_t hash = m_hash.load(std::memory_order_relaxed);
  if (hash == 0) m_hash.store(hash = IVCString::Hash(), std::memory_order_relaxed);
  return hash;
}

namespace VCString {

IVCString* Empty() { return ""_s; }

IVCString* FromUTF8(const char* text) { return FromCString(text, util::UTF8::Instance()); }

IVCString* FromUTF8(std::string_view text) { return FromUTF8Bytes(text.data(), text.size()); }

IVCString* FromUTF8Bytes(const char* bytes, int count) { return FromBytes(bytes, count, util::UTF8::Instance()); }

IVCString* FromBytes(const void* bytes, int count, const IVCEncoding* encoding) {
  const auto* text = static_cast<const char*>(bytes);
  VCCheck::Length(text, count);
  // Most texts are ASCII, which needs no decoding, and so no builder.
  if (NotNull(encoding)->ReadsAsASCII({text, static_cast<size_t>(count)}))
    return UTF16String::CreateRef(text, count).AutoRelease();
  impl::UTF16BuilderT<255> decoded;
  decoded.AppendBytes(text, count, encoding);
  return decoded.TakeString().AutoRelease();
}

IVCString* FromCString(const char* text, const IVCEncoding* encoding) {
  return FromBytes(text, std::strlen(NotNull(text)), encoding);
}

IVCString* FromUTF16(const wchar_t* text) { return FromUTF16(std::wstring_view(NotNull(text))); }

IVCString* FromUTF16(std::wstring_view text) { return FromUTF16Chars(text.data(), text.size()); }

IVCString* FromUTF16Chars(const wchar_t* units, int count) {
  return UTF16String::CreateRef(units, count).AutoRelease();
}

IVCString* FromInt(int value) { return Format("%d", value); }

IVCString* Copy(const IVCString* string) { return FromUTF16(*Units(string)); }

IVCString* Concat(const IVCString* first, const IVCString* second) {
  return Format("%@%@", NotNull(first), NotNull(second));
}

IVCString* URLEncode(const char* text, bool spaceAsPlus) {
  constexpr std::string_view kUnreserved = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.~";
  IVCMutableString* encoded = MutableString::New();
  for (const char byte : std::string_view(NotNull(text))) {
    if (kUnreserved.find(byte) != kUnreserved.npos) {
      encoded->AppendChar(byte);
    } else if (byte == ' ' && spaceAsPlus) {
      encoded->AppendChar(L'+');
    } else {
      encoded->AppendFormat("%%%02x", static_cast<uint8_t>(byte));
    }
  }
  return encoded->ToString();
}

VCPtr<IVCString> FormatV(const char* format, util::FormatArguments arguments) {
  impl::UTF16BuilderT<255> text;
  util::VCFormat::FormatV(text, format, arguments);
  return text.TakeString();
}

IVCString* FormatArgs(const char* format, util::FormatArguments arguments) {
  return FormatV(format, arguments).AutoRelease();
}

}  // namespace VCString
}  // namespace dovirederuro::data
