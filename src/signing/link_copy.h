#pragma once

#include <string_view>

#include "signing/package_folder.h"

namespace tovi::signing {

// Puts a copy of the file `target` at `link`, where an extractor has left a small file in place of a symbolic link.
// Both are relative to `root`, a real path, and come from the package. Does nothing when either leads out of the
// folder, when the target is missing or would be harmed, or when the copy is there already. Throws when it cannot
// write.
void ReplicateSymlinkedFile(const fs::path& root, std::wstring_view link, std::wstring_view target,
                            const Links& links = {});

}  // namespace tovi::signing
