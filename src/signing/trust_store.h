// The certificates that the system trusts: those in the current user's stores ROOT, CA and MY.
#pragma once

#include "signing/certificate.h"

namespace tovi::signing {

// Appends the ones that have the public key of a certificate in `wanted`, which may hold nulls. No other can vouch for
// those, and decoding them all would take longer than the rest of a verification. False when a store cannot be read.
bool LoadSystemTrustStores(Certificates& trusted, const Certificates& wanted);

// Windows fetches the roots of its trust programme only when it is asked for a chain that needs one.
void LetSystemFetchRoot(X509* certificate);

}  // namespace tovi::signing
