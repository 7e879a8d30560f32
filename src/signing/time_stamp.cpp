#include "signing/time_stamp.h"

#include <openssl/ts.h>

#include "signing/canonical_text.h"
#include "signing/certificate_chain.h"
#include "signing/digest.h"
#include "signing/openssl.h"
#include "signing/signature_text.h"
#include "signing/trust_store.h"

namespace tovi::signing {
namespace {

constexpr char kTimeStampOpen[] = "<xades:EncapsulatedTimeStamp>";

using VerifyContext = Owned<TS_VERIFY_CTX, TS_VERIFY_CTX_free>;

// The list alone, not its certificates.
void FreeList(STACK_OF(X509) * list) { sk_X509_free(list); }

std::string_view ExtractEncapsulatedTimeStamp(std::string_view signatureText) {
  return ExtractBetweenTags(signatureText, kTimeStampOpen, "</xades:EncapsulatedTimeStamp>");
}

// What the authority has stamped. The legacy form keeps the value's line breaks.
std::string ExtractSignatureValueElement(std::string_view signatureText, bool isBareToken) {
  const std::string_view value = ExtractSignatureValue(signatureText);
  return OpeningTag("SignatureValue", R"( Id="PackageSignatureValue")") +
         (isBareToken ? NormalizeLineBreaks(value) : StripLineBreaks(value)) + kSignatureValueClose;
}

// Those of the system's certificates that vouch for the token's signer; none when it is not trusted.
Certificates FindAnchors(PKCS7* token) {
  if (!token || !PKCS7_type_is_signed(token) || !token->d.sign) return {};
  const Owned<STACK_OF(X509), FreeList> signers(PKCS7_get0_signers(token, nullptr, 0));
  if (!signers) return {};

  Certificates chain;
  for (int index = 0; index < sk_X509_num(token->d.sign->cert); ++index) {
    X509* certificate = sk_X509_value(token->d.sign->cert, index);
    Checked(X509_up_ref(certificate));
    chain.push_back(Certificate(certificate));
  }
  // A store that cannot be read only leaves less to trust.
  Certificates trusted;
  LoadSystemTrustStores(trusted, chain);
  if (!validateCertificateChain(trusted, chain, sk_X509_value(signers.get(), 0))) return {};
  return trusted;
}

// The context owns whatever it is given.
VerifyContext CreateVerifyContext(const std::string& imprint, const Certificates& anchors) {
  VerifyContext context(Checked(TS_VERIFY_CTX_new()));
  TS_VERIFY_CTX_set_flags(context.get(), TS_VFY_SIGNATURE | TS_VFY_VERSION | TS_VFY_IMPRINT | TS_VFY_SIGNER);
  void* imprintCopy = Checked(OPENSSL_memdup(imprint.data(), imprint.size()));
  TS_VERIFY_CTX_set_imprint(context.get(), static_cast<unsigned char*>(imprintCopy), imprint.size());

  X509_STORE* store = TS_VERIFY_CTX_set_store(context.get(), Checked(X509_STORE_new()));
  // All three of the system's stores are trusted, so an anchor need not be a root.
  X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
  for (const Certificate& anchor : anchors) Checked(X509_STORE_add_cert(store, anchor.get()));
  return context;
}

}  // namespace

bool HasEncapsulatedTimeStamp(std::string_view signatureText) { return Contains(signatureText, kTimeStampOpen); }

TimestampStatus VerifyTimeStamp(std::string_view signatureText, std::optional<int64_t> notBefore,
                                std::optional<int64_t> notAfter) {
  const std::string der = Base64Decode(ExtractEncapsulatedTimeStamp(signatureText));
  const Owned<PKCS7, PKCS7_free> bareToken(DecodeDer(d2i_PKCS7, der));
  const Owned<TS_RESP, TS_RESP_free> response(bareToken ? nullptr : DecodeDer(d2i_TS_RESP, der));
  if (!bareToken && !response) return TimestampStatus::kMalformed;

  PKCS7* token = bareToken ? bareToken.get() : TS_RESP_get_token(response.get());
  const Certificates anchors = FindAnchors(token);
  if (anchors.empty()) return TimestampStatus::kVerificationFailed;

  const VerifyContext context =
      CreateVerifyContext(Sha1(ExtractSignatureValueElement(signatureText, bareToken != nullptr)), anchors);
  const int verified =
      bareToken ? TS_RESP_verify_token(context.get(), token) : TS_RESP_verify_response(context.get(), response.get());
  if (verified != 1) return TimestampStatus::kVerificationFailed;

  // A bare token tells its time in a legacy signature only; elsewhere its time is unreadable.
  std::optional<int64_t> time;
  if (!bareToken || IsRsaSha1SignatureMethod(signatureText)) {
    const Owned<TS_TST_INFO, TS_TST_INFO_free> statement(Checked(PKCS7_to_TS_TST_INFO(token)));
    time = AsnTimeToTime(TS_TST_INFO_get_time(statement.get()));
  }
  return time && notBefore && notAfter && *notBefore <= *time && *time <= *notAfter ? TimestampStatus::kValid
                                                                                    : TimestampStatus::kOutsideValidity;
}

}  // namespace tovi::signing
