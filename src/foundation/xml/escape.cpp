#include "foundation/xml/escape.h"

#include "foundation/base/exception.h"
#include "foundation/data/builder.h"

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

template <class Char>
std::basic_string<Char> Escape(std::basic_string_view<Char> text) {
  std::basic_string<Char> escaped;
  escaped.reserve(text.size() + text.size() / 2);
  for (const Char character : text) {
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

std::string EscapeXML(std::string_view utf8) { return Escape(utf8); }

}  // namespace dovirederuro::data::VCString
