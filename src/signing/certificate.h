#pragma once

#include <openssl/x509.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/foundation.h"
#include "signing/package_signature.h"

namespace tovi::signing {

using Certificate = Owned<X509, X509_free>;
using Certificates = std::vector<Certificate>;

// Those of KeyInfo in their order, the signer's first. One that does not decode is null.
Certificates ExtractCertificates(std::string_view signatureText);

// As in "/O=Example/CN=Example". A value can imitate further components, so never take this text apart.
std::string NameText(const X509_NAME* name);

// Seconds since 1970-01-01 UTC of the time's date and hour in its zone, rounded down to the hour; its minutes are not
// read. Nothing when it cannot be read, which is also when OpenSSL's check calls its form bad.
std::optional<int64_t> AsnTimeToTime(const ASN1_TIME* time);

// Fills in the names and the validity.
void ReadCertificateSubject(const X509* certificate, PackageSignatureInfo& info);

}  // namespace tovi::signing
