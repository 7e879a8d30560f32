// How large the files that set-up reads may be. A larger one is refused before it is read.
//
// Measured under emulation: at its limit the costliest manifest, one element with a few thousand attributes (whose
// check grows with their square), costs set-up 0.33 s, where deep nesting, long names and thousands of extensions
// cost 0.03 s to 0.25 s; a properties file at its limit costs 0.36 s. The bundles that people write take a few
// kilobytes.
#pragma once

#include <cstdint>

namespace tovi::extension {

inline constexpr int64_t kMaxManifestBytes = 64 << 10;
inline constexpr int64_t kMaxLocalizationBytes = 256 << 10;

}  // namespace tovi::extension
