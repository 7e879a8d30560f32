#pragma once

#include <string>
#include <string_view>

#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi {

// The file URL of a path, auto-released: C:\a b\x.html gives file:///C:/a%20b/x.html. Null throws VCNullPtr.
IVCString* ChangePathToURL(const IVCString* path);

// Percent-encodes all that has a meaning on a command line: blanks, control characters, quotes, and the backslashes
// that a closing quote would follow. The URL is then one argument whether or not the browser's command quotes it.
std::wstring UrlAsArgument(std::string_view utf8);

// Opens a UTF-8 URL, which must have a scheme, in the user's browser. The browser gets it as exactly one argument.
// Answers VantrellRequestComplete when its process has started, else VantrellRequestFailed. Never throws.
VantrellRequestResult LaunchBrowser(std::string_view url);

}  // namespace tovi
