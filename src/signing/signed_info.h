#pragma once

#include <openssl/types.h>

#include <string_view>

#include "signing/manifest_check.h"

namespace tovi::signing {

// Checks that the signer's RSA key signed SignedInfo (PKCS #1 v1.5, SHA-1), and only then goes on to VerifyManifest.
Coverage VerifySignedInfo(std::string_view signatureText, const X509* signer, const fs::path& root);

}  // namespace tovi::signing
