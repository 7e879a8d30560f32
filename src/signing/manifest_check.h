// The signed list of files against the files on disk.
#pragma once

#include <string_view>

#include "signing/package_folder.h"

namespace tovi::signing {

// What ties a package's files to its signer.
enum class Coverage {
  kMismatch,
  // The files match the list, but the list is not the one that was signed. Stored legacy packages may be like that, so
  // those pass, and then anyone may have made them.
  kListedOnly,
  kSigned,
};

// `signedDigest` is the Manifest's, from a verified SignedInfo, and `root` a real path. Once the digest has passed,
// the entries that stand for symbolic links are replicated in the folder.
Coverage VerifyManifest(std::string_view signatureText, std::string_view signedDigest, const fs::path& root,
                        bool isLegacy);

}  // namespace tovi::signing
