/*
 * Takes a package from its path to a result: an archive is copied and unzipped into temporary
 * folders, a folder is used where it is, and both then go through VerifyFolder. That makes cheap
 * tests of the signature file's text before VerifySignature does the cryptography. The first
 * certificate is the signer throughout, and info is filled only after the signature and files have
 * matched. From reading the signature file onwards, exceptions become result codes.
 */
#include "signing/package_signature.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <time.h>

#include "signing/certificate_chain.h"
#include "signing/openssl.h"
#include "signing/signature_text.h"
#include "signing/signed_info.h"
#include "signing/temp_directory.h"
#include "signing/time_stamp.h"
#include "signing/unzip.h"

namespace tovi::signing {
namespace {

using enum PackageSignatureResult;

// Once, and before any other of its calls. Left to itself, OpenSSL would register its clean-up with the process's C
// runtime, which would call it after this library has been unloaded.
void SetUpOpenSsl() {
  Checked(OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr));
  // Being static, it is set up by the first call only.
  static const Finally cleanUp(OPENSSL_cleanup);
}

// Up to its first zero byte. Empty when it cannot be opened.
std::string ReadSignatureText(const fs::path& path) {
  std::string text;
  if (!FileReader().Read(path, [&](std::string_view block) { text += block; })) return {};
  // Without a zero byte find answers npos, and min keeps the whole text.
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

PackageSignatureResult VerifySignature(std::string_view text, const fs::path& root, PackageSignatureInfo& info,
                                       std::optional<std::string_view> soughtName) {
  SetUpOpenSsl();
  // Reasons left in this thread's queue would otherwise turn up in the message of a later,
  // unrelated failure.
  const Finally clearErrors(ERR_clear_error);

  const Certificates keyInfo = ExtractCertificates(text);
  X509* signer = keyInfo.empty() ? nullptr : keyInfo.front().get();
  if (!signer) return kMismatch;

  const Coverage coverage = VerifySignedInfo(text, signer, root);
  if (coverage == Coverage::kMismatch) return kMismatch;

  ReadCertificateSubject(signer, info);
  const int64_t now = _time64(nullptr);
  // Both limits are exclusive, and a missing time makes this false.
  const bool isValidNow = info.notBefore && info.notAfter && *info.notBefore < now && now < *info.notAfter;
  // If the signer is valid now and named "A" while the caller seeks "B", neither check below can
  // change what the caller asked. Once the certificate is out of date, the time stamp decides the
  // result and has to be read.
  const bool needsAll = !soughtName || !isValidNow;
  // A list that was not signed says nothing about the signer, so kListedOnly leaves the chain
  // untrusted.
  if (coverage == Coverage::kSigned && (needsAll || info.commonName == *soughtName))
    info.chainStatus = CheckRootWithCryptoApi(keyInfo);
  if (needsAll && HasEncapsulatedTimeStamp(text))
    info.timestampStatus = VerifyTimeStamp(text, info.notBefore, info.notAfter);
  return isValidNow || info.timestampStatus == TimestampStatus::kValid ? kVerified : kCertificateNotValidNow;
}

PackageSignatureResult VerifyFolder(const fs::path& root, PackageSignatureInfo& info,
                                    std::optional<std::string_view> soughtName) {
  const fs::path signatureFile = root / L"META-INF" / L"signatures.xml";
  if (!fs::exists(signatureFile)) return kNoSignatureFile;

  std::string text;
  try {
    text = ReadSignatureText(signatureFile);
  } catch (...) {
    // Only a read that throws ends here. A file that cannot be opened gives an empty text, and so
    // kNotASignatureFile.
    return kCannotReadSignatureFile;
  }
  if (!text.starts_with("<signatures>")) return kNotASignatureFile;
  if (!Contains(text, "<Signature")) return kNoSignature;

  try {
    return VerifySignature(text, root, info, soughtName);
  } catch (...) {
    return kVerificationError;
  }
}

}  // namespace

PackageSignatureResult VerifyPackageSignature(const std::string& path, PackageSignatureInfo* info,
                                              std::optional<std::string_view> soughtName) {
  PackageSignatureInfo discarded;
  // Lets the rest write without testing for null.
  if (!info) info = &discarded;
  *info = {};

  const std::optional<fs::path> input = ResolvePackagePath(path);
  if (!input) return kNoSuchPackage;

  // Made before the kind of input is known, so a folder too can end in kNoTempDirectory.
  const TempDirectory extraction, copy;
  if (!extraction || !copy) return kNoTempDirectory;
  if (fs::is_directory(*input)) return VerifyFolder(*input, *info, soughtName);

  const fs::path archive = copy.Path() / L"toVerify.wpk";
  fs::copy_file(*input, archive);
  if (!UnzipPackage(archive, extraction.Path())) return kCannotUnzip;
  // The containment tests further down need the real path, which a temporary folder's own path may
  // not be. The input was resolved above.
  return VerifyFolder(Links().RealPath(extraction.Path()).value(), *info, soughtName);
}

}  // namespace tovi::signing
