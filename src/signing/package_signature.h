// Whether an extension's files are exactly those that the holder of an RSA key signed, and who that is.
//
// META-INF/signatures.xml is an XML signature: RSA covers SignedInfo, SignedInfo carries the digest of the Manifest,
// and the Manifest the digest of every file. The certificates and the time stamp stand beside them and are NOT signed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovi::signing {

enum class PackageSignatureResult {
  kVerified = 0,
  kNoSuchPackage = 3,
  kNoTempDirectory = 13,
  kCannotUnzip = 20,
  kCertificateNotValidNow = 24,  // and no valid time stamp makes up for it
  kNoSignatureFile = 30,
  kCannotReadSignatureFile = 31,
  kNotASignatureFile = 32,
  kNoSignature = 33,
  kVerificationError = 42,
  kMismatch = 50,  // of the RSA signature, the manifest's digest or a file
};

enum class ChainStatus { kStoresUnreadable = -1, kUntrusted, kTrusted };

enum class TimestampStatus { kNone, kValid, kOutsideValidity, kMalformed, kVerificationFailed };

// Filled once the signature and the files have been found to agree.
struct PackageSignatureInfo {
  std::string subject;  // as in "/O=Example/CN=Example"
  // Every value of the kind, in UTF-8, joined by blanks. The signer's own claims, unless the chain is trusted.
  std::string commonName;
  std::string organizationalUnit;
  ChainStatus chainStatus = ChainStatus::kUntrusted;  // has no bearing on the result
  TimestampStatus timestampStatus = TimestampStatus::kNone;
  // Seconds since 1970-01-01 UTC, rounded down to the hour. Nothing when the certificate's time cannot be read, which
  // fails every check of it.
  std::optional<int64_t> notBefore;
  std::optional<int64_t> notAfter;
};

// `path`, in UTF-8, names a ZIP archive or a folder. In a folder whose signature holds, files that stand for symbolic
// links become copies of their targets. `info` may be null. Logs nothing. Throws when the path cannot be resolved or
// the archive cannot be copied.
//
// Opening the system's stores takes longer than checking a small package. A caller that wants to know no more than the
// result, and whether a signer of one common name is trusted, gives `soughtName`; statuses that have no bearing on
// those two may then stay kUntrusted and kNone.
PackageSignatureResult VerifyPackageSignature(const std::string& path, PackageSignatureInfo* info,
                                              std::optional<std::string_view> soughtName = {});

}  // namespace tovi::signing
