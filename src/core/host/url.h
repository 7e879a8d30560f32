#pragma once

#include <string_view>

#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi {

// The file URL of a path, auto-released: C:\a b\x.html gives file:///C:/a%20b/x.html. Null throws VCNullPtr.
IVCString* ChangePathToURL(const IVCString* path);

// Opens a UTF-8 URL, which must have a scheme, in the user's browser. The browser gets it as exactly one argument.
// Answers VantrellRequestComplete when its process has started, else VantrellRequestFailed. Never throws.
VantrellRequestResult LaunchBrowser(std::string_view url);

}  // namespace tovi
