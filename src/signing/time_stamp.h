// An authority's signed statement that the signature value existed at a certain time: an RFC 3161 response or, in the
// legacy form, only the token of one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "signing/package_signature.h"

namespace tovi::signing {

bool HasEncapsulatedTimeStamp(std::string_view signatureText);

// The bounds are those of the signer's certificate; a time stamp lies outside one that could not be read, and so does
// one whose own time cannot be read: a bare token's outside a legacy signature, or one whose form OpenSSL calls bad.
// The token must carry its authority's whole chain, and the system must trust that. Never answers kNone.
TimestampStatus VerifyTimeStamp(std::string_view signatureText, std::optional<int64_t> notBefore,
                                std::optional<int64_t> notAfter);

}  // namespace tovi::signing
