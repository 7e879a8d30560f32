#include "foundation/xml/escape.h"

#include <algorithm>

#include "foundation/base/exception.h"
#include "foundation/util/encoding.h"

namespace dovirederuro::data::VCString {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsPlainASCII(char c) { return (c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\n' || c == '\r'; }

bool IsHighSurrogate(wchar_t unit) { return (unit & 0xFC00) == 0xD800; }
bool IsLowSurrogate(wchar_t unit) { return (unit & 0xFC00) == 0xDC00; }

// Surrogates are taken in pairs before this is asked.
bool IsXMLUnit(wchar_t unit) {
  if (unit < 0x20) return unit == '\t' || unit == '\n' || unit == '\r';
  return unit < 0xD800 || (unit >= 0xE000 && unit < 0xFFFE);
}

// Null for a character that is written as it is.
const char* ReferenceOf(char c, bool isAttribute) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\'':
      return "&apos;";
    case '"':
      return "&quot;";
    case '\r':
      return "&#13;";
    case '\t':
      return isAttribute ? "&#9;" : nullptr;
    case '\n':
      return isAttribute ? "&#10;" : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

std::string ToXMLCharacters(std::string_view utf8) {
  if (std::ranges::all_of(utf8, IsPlainASCII)) return std::string(utf8);

  const util::IVCEncoding& encoding = *util::UTF8::Instance();
  const int size = static_cast<int>(utf8.size());
  // Room for one more unit: the replacement of a sequence that the end cuts short.
  std::wstring units(size + 1, L'\0');
  int length = 0;
  if (encoding.Decode(utf8.data(), size, units.data(), size, &length) < size) units[length++] = kReplacement;
  units.resize(length);
  for (size_t i = 0; i < units.size(); ++i) {
    if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
      ++i;
    else if (!IsXMLUnit(units[i]))
      units[i] = kReplacement;
  }

  std::string text(encoding.MaxEncodedSize(length), '\0');
  int written = 0;
  encoding.Encode(units.data(), length, 0, text.data(), static_cast<int>(text.size()), &written);
  text.resize(written);
  return text;
}

namespace {

std::string Escape(std::string_view utf8, bool isAttribute) {
  const std::string text = ToXMLCharacters(utf8);
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 2);
  for (const char c : text) {
    if (const char* reference = ReferenceOf(c, isAttribute))
      escaped += reference;
    else
      escaped += c;
  }
  return escaped;
}

}  // namespace

std::string EscapeXML(std::string_view utf8) { return Escape(utf8, false); }
std::string EscapeXMLAttribute(std::string_view utf8) { return Escape(utf8, true); }

IVCString* EscapeXML(const IVCString* text) { return FromUTF8(EscapeXML(base::NotNull(text)->ToUTF8())); }
IVCString* EscapeXMLAttribute(const IVCString* text) {
  return FromUTF8(EscapeXMLAttribute(base::NotNull(text)->ToUTF8()));
}

}  // namespace dovirederuro::data::VCString
