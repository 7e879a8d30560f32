#pragma once

#include <string>
#include <string_view>

#include "foundation/data/mutable_string.h"

namespace dovirederuro::util::VCBase64 {

// Appends the code of the bytes up to their zero, in lines of 72 characters separated by CR LF. False, with nothing
// appended, for null or on failure.
bool Encode(const char* bytes, data::IVCMutableString* out);
// Skips whatever is not of the alphabet.
std::string Decode(std::string_view code);

}  // namespace dovirederuro::util::VCBase64
