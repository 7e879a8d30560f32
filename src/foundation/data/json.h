// JSON text to and from maps, lists, strings, numbers, booleans and Nil. Results are auto-released. Every failure is a
// VCIllegalArgument. A text that nests deeper than 512, or has an exponent of ten digits, does not count as JSON.
#pragma once

#include <string_view>

#include "foundation/data/string.h"

namespace dovirederuro::data::VCJSON {

// Objects and arrays become mutable maps and lists. Of two equal keys the first wins. A string ends at its first
// U+0000; anything after the value, U+0000 included, makes the text no JSON.
IVCType* Parse(const IVCString* text);
// The same for a text that is already UTF-8, which spares converting it.
IVCType* ParseUTF8(std::string_view text);

// The compact text of a list or a map; members come in the map's order. A string whose text is itself JSON is written
// as that value, so "12" becomes the number 12, but "12\0abc" stays a string. Strings and keys are written whole.
// Doubles have six significant digits; non-finite ones are null.
IVCString* Serialize(const IVCType* object);

}  // namespace dovirederuro::data::VCJSON
