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
  kBadLink = 14,  // it leads out of the folder, or round in a circle
  kAbsoluteLink = 15,
};

// Appends every file under `root`, a real path, but the signature file and those that are never listed. What a link
// leads to is listed under the link's name.
WalkResult CollectPackageFiles(std::vector<ManifestEntry>& entries, const fs::path& root, const Links& links = {});

}  // namespace tovi::signing
