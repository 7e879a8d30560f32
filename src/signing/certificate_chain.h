#pragma once

#include "signing/certificate.h"

namespace tovi::signing {

// Whether `trusted` vouches for `leaf`, which is one of `chain`. The chain, in any order, must be a single line down
// from a self-issued root. Above the leaf each must be a CA that signed the next, and one of them or the leaf must have
// the subject and key of a trusted certificate. Dates, usages and revocation are not looked at.
bool validateCertificateChain(const Certificates& trusted, const Certificates& chain, const X509* leaf);

// The same for the first certificate of KeyInfo, which must have decoded, against the system's stores.
ChainStatus CheckRootWithCryptoApi(const Certificates& keyInfo);

}  // namespace tovi::signing
