#pragma once

#include "signing/package_folder.h"

namespace tovi::signing {

// Extracts every entry of a ZIP archive into an empty folder; a symbolic link becomes a small file. False, with the
// work half done, for an archive that is damaged or empty, names a file twice, or holds a name that is no
// PlainRelativePath.
bool UnzipPackage(const fs::path& package, const fs::path& folder) noexcept;

}  // namespace tovi::signing
