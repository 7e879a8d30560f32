#pragma once

#include <string>
#include <string_view>

#include "foundation/data/string.h"

namespace dovirederuro::data::VCString {

// The text as UTF-8 that XML 1.0 can hold: each control other than tab, line feed and carriage return, U+FFFE,
// U+FFFF and each lone surrogate becomes U+FFFD.
std::string ToXMLCharacters(std::string_view utf8);

// The text as above, with & < > " and carriage return written as references: fit for content and for attributes in
// double quotes. The string is auto-released.
IVCString* EscapeXML(const IVCString* text);
std::string EscapeXML(std::string_view utf8);

}  // namespace dovirederuro::data::VCString
