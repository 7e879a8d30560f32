#pragma once

#include <string>
#include <string_view>

namespace tovi {

// Windows' strict UTF-8, not VCString's lenient one: no pool, and a name that is not valid UTF-8 is refused.

// The first `length` units, or with -1 all of them. Either way the text ends at its first zero. Null is empty.
std::string WideToUtf8(const wchar_t* text, int length = -1);
// Up to the first zero. Empty when the text is not valid UTF-8.
std::wstring Utf8ToWide(const std::string& text);
// In the encoding of the C library's current locale, with "?" for a character that it lacks.
std::string WideToMultiByte(std::wstring_view text);

}  // namespace tovi
