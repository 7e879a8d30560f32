// The texts of C records.
#pragma once

#include <string_view>

#include "foundation/foundation.h"

namespace tovi {

// A zero-terminated UTF-8 copy, for a record whose own free function gives it back with delete[]. Null becomes empty.
[[nodiscard]] const char* NewText(std::string_view text);
[[nodiscard]] const char* NewText(const char* text);
[[nodiscard]] const char* NewText(const IVCString* text);
// The same, but null stays null.
[[nodiscard]] inline const char* NewTextOrNull(const char* text) { return text ? NewText(text) : nullptr; }

inline const char* OrEmpty(const char* text) { return text ? text : ""; }
// Auto-released.
inline IVCString* StringOrNull(const char* text) { return text ? VCString::FromUTF8(text) : nullptr; }

}  // namespace tovi
