#include "foundation/xml/escape.h"

#include <libxml/entities.h>

#include <algorithm>

#include "foundation/base/exception.h"
#include "foundation/base/owned.h"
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

void FreeText(xmlChar* text) { xmlFree(text); }

}  // namespace

std::string ToXMLCharacters(std::string_view utf8) {
  if (std::ranges::all_of(utf8, IsPlainASCII)) return std::string(utf8);

  const util::IVCEncoding& encoding = *util::UTF8::Instance();
  const int size = static_cast<int>(utf8.size());
  std::wstring units(size, L'\0');
  int length = 0;
  encoding.Decode(utf8.data(), size, units.data(), size, &length);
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

std::string EscapeXML(std::string_view utf8) {
  const std::string text = ToXMLCharacters(utf8);
  const Owned<xmlChar*, FreeText> escaped(
      xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(text.c_str())));
  if (!escaped) base::VCOutOfMemory::Throw();
  return reinterpret_cast<const char*>(escaped.get());
}

IVCString* EscapeXML(const IVCString* text) { return FromUTF8(EscapeXML(base::NotNull(text)->ToUTF8())); }

}  // namespace dovirederuro::data::VCString
