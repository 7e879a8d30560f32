// The list of files, rebuilt from what is on disk.
#pragma once

#include <string>
#include <vector>

#include "signing/package_folder.h"

namespace tovi::signing {

struct ManifestEntry {
  std::string uri;
  std::string digest;  // SHA-256, in Base64
};

enum class WalkResult {
  kSuccess = 0,
  kUnreadable = 11,
  kBadLink = 14,  // it leads out of the folder, or into a folder that is reached another way
  kAbsoluteLink = 15,
};

// Appends every file under `root`, a real path, but the signature file and those that are never listed. What a link to
// a file leads to is listed under the link's name. A folder is walked once: since it is listed under its own name, a
// link to it, or any other second way into it, fails the walk.
WalkResult CollectPackageFiles(std::vector<ManifestEntry>& entries, const fs::path& root, const Links& links = {});

}  // namespace tovi::signing
