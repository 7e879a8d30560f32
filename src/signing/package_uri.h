// How the Manifest names files.
#pragma once

#include <string>
#include <string_view>

namespace tovi::signing {

// The URI of a relative path with forward slashes. Of each UTF-16 unit only the low 8 bits count.
std::string PercentEncodeUri(std::wstring_view relativePath);
// Each %xx becomes the character of that code. A raw byte above 127 becomes U+FF80 to U+FFFF, which no encoded path
// decodes to.
std::wstring PercentDecodeUri(std::string_view uri);
// Turns the entities of the five XML characters into %xx.
std::string EntitiesToPercentEncoding(std::string_view text);

// What file managers leave behind. Such files are neither signed nor checked.
bool IsNeverListed(std::string_view uri);

}  // namespace tovi::signing
