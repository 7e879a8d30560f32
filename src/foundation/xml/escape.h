#pragma once

#include <string>
#include <string_view>

#include "foundation/data/string.h"

namespace dovirederuro::data::VCString {

// The text with & < > ' and " written as entities, fit for content and for attributes. The string is auto-released.
IVCString* EscapeXML(const IVCString* text);
// A character that the end of the text cuts short is dropped.
std::string EscapeXML(std::string_view utf8);

}  // namespace dovirederuro::data::VCString
