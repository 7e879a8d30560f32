#include "foundation/xml/escape.h"

#include "foundation/base/exception.h"
#include "foundation/base/pool.h"
#include "foundation/data/builder.h"
#include "foundation/util/encoding.h"

namespace dovirederuro::data::VCString {
namespace {

// Empty for a character that stands for itself.
std::string_view EntityOf(int character) {
  switch (character) {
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
    default:
      return {};
  }
}

std::wstring Escape(std::wstring_view text) {
  std::wstring escaped;
  escaped.reserve(text.size() + text.size() / 2);
  for (const wchar_t character : text) {
    if (const std::string_view entity = EntityOf(character); entity.empty()) {
      escaped += character;
    } else {
      escaped.append(entity.begin(), entity.end());
    }
  }
  return escaped;
}

}  // namespace

IVCString* EscapeXML(const IVCString* text) { return FromUTF16(Escape(*impl::Units(base::NotNull(text)))); }

// Decoded first, because other bytes than their own can spell the five characters.
std::string EscapeXML(std::string_view utf8) {
  std::wstring units(utf8.size(), L'\0');
  int length = 0;
  util::UTF8::Instance()->Decode(utf8.data(), utf8.size(), units.data(), units.size(), &length);
  units.resize(length);
  const base::PoolScope pool;
  return FromUTF16(Escape(units))->ToUTF8();
}

}  // namespace dovirederuro::data::VCString
