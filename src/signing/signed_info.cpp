/*
 * Trust passes inwards link by link: the signer's RSA key vouches for SignedInfo, and the
 * DigestValue within SignedInfo vouches for the manifest that VerifyManifest then checks against
 * the folder. The legacy flag is read once and handed to both steps, so that they agree on the
 * form.
 */
#include "signing/signed_info.h"

#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "signing/canonical_text.h"
#include "signing/openssl.h"
#include "signing/signature_text.h"

namespace tovi::signing {
namespace {

// Lent. Null unless it is an RSA key.
EVP_PKEY* GetSignerPublicKey(const X509* signer) {
  EVP_PKEY* key = X509_get0_pubkey(signer);
  return key && EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA ? key : nullptr;
}

// `sha1` is the finished digest: EVP_PKEY_verify hashes nothing, and the digest type set here is
// the one that the padding must name. Errors come back as 0 or a negative number, so only 1
// counts.
bool IsSignatureOf(std::string_view sha1, std::string_view signature, EVP_PKEY* key) {
  const Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> context(Checked(EVP_PKEY_CTX_new(key, nullptr)));
  return EVP_PKEY_verify_init(context.get()) == 1 &&
         EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
         EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha1()) == 1 &&
         EVP_PKEY_verify(context.get(), BytesOf(signature), signature.size(), BytesOf(sha1), sha1.size()) == 1;
}

std::string_view ExtractSignedInfoDigest(const CanonicalElement& signedInfo) {
  return ExtractBetweenTags(signedInfo.text, "<DigestValue>", "</DigestValue>");
}

}  // namespace

Coverage VerifySignedInfo(std::string_view signatureText, const X509* signer, const fs::path& root) {
  const bool isLegacy = IsRsaSha1SignatureMethod(signatureText);
  const CanonicalElement signedInfo = BuildSignedInfoDigest(signatureText, isLegacy);
  EVP_PKEY* key = GetSignerPublicKey(signer);
  // A signature value that is not Base64 arrives as an empty string, which no key verifies.
  if (!key || !IsSignatureOf(signedInfo.digest, Base64Decode(ExtractSignatureValue(signatureText)), key))
    return Coverage::kMismatch;
  return VerifyManifest(signatureText, Base64Decode(ExtractSignedInfoDigest(signedInfo)), root, isLegacy);
}

}  // namespace tovi::signing
