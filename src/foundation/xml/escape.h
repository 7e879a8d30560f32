#pragma once

#include <string>
#include <string_view>

#include "foundation/data/string.h"

namespace dovirederuro::data::VCString {

// The text as well-formed UTF-8 that XML 1.0 can hold: each control other than tab, line feed and carriage return,
// U+FFFE, U+FFFF, each lone surrogate and each ill-formed sequence, one cut short by the end included, becomes U+FFFD.
std::string ToXMLCharacters(std::string_view utf8);

// The text as above, with & < > ' " written as "&amp;", "&lt;", "&gt;", "&apos;" and "&quot;", and carriage return
// as "&#13;" so that a reader keeps it; every other character is written as it is. Fit for content. The string is
// auto-released.
IVCString* EscapeXML(const IVCString* text);
std::string EscapeXML(std::string_view utf8);

// As EscapeXML, and tab and line feed written as "&#9;" and "&#10;", which a reader would otherwise turn into spaces.
// Fit for attribute values in either quotes.
IVCString* EscapeXMLAttribute(const IVCString* text);
std::string EscapeXMLAttribute(std::string_view utf8);

}  // namespace dovirederuro::data::VCString
