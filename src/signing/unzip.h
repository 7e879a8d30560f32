#pragma once

#include <cstdint>

#include "signing/package_folder.h"

namespace tovi::signing {

// What one package may unpack to, for all packages.
struct UnpackLimits {
  uint64_t bytes = uint64_t{1} << 30;
  uint64_t entries = 100'000;
};

// Extracts every entry of a ZIP archive into an empty folder; a symbolic link becomes a small file. False, with the
// work half done, for an archive that is damaged or empty, whose entries share bytes, that names a file twice, holds
// a name that is no PlainRelativePath, or holds more entries or bytes than `limits` allow; nothing beyond the limits
// is written.
bool UnzipPackage(const fs::path& package, const fs::path& folder, const UnpackLimits& limits = {}) noexcept;

}  // namespace tovi::signing
