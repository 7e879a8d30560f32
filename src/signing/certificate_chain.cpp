#include "signing/certificate_chain.h"

#include <openssl/x509v3.h>

#include <algorithm>
#include <map>

#include "signing/trust_store.h"

namespace tovi::signing {
namespace {

std::string SubjectOf(const X509* certificate) { return NameText(X509_get_subject_name(certificate)); }
std::string IssuerOf(const X509* certificate) { return NameText(X509_get_issuer_name(certificate)); }

// By their names alone. Empty unless every certificate has its place.
std::vector<X509*> OrderFromRoot(const Certificates& chain) {
  std::vector<X509*> ordered;
  std::multimap<std::string, X509*> unplacedByIssuer;
  for (const Certificate& certificate : chain) {
    if (!certificate) return {};
    std::string issuer = IssuerOf(certificate.get());
    if (ordered.empty() && issuer == SubjectOf(certificate.get())) {
      ordered.push_back(certificate.get());
    } else {
      unplacedByIssuer.emplace(std::move(issuer), certificate.get());
    }
  }
  while (!ordered.empty() && !unplacedByIssuer.empty()) {
    const auto [next, end] = unplacedByIssuer.equal_range(SubjectOf(ordered.back()));
    if (next == end) return {};
    ordered.push_back(unplacedByIssuer.extract(next).mapped());
  }
  return ordered;
}

// Roots that are older than basic constraints show in other ways that they are CAs.
bool MayIssue(X509* certificate, bool isRoot) {
  const int kind = X509_check_ca(certificate);
  return kind == 1 || (isRoot && kind != 0);
}

// Different names can have the same text, and X509_NAME_cmp overlooks case and blanks, so it takes both.
bool HaveSameSubjectAndKey(const X509* first, const X509* second) {
  return ASN1_STRING_cmp(X509_get0_pubkey_bitstr(first), X509_get0_pubkey_bitstr(second)) == 0 &&
         X509_subject_name_cmp(first, second) == 0 && SubjectOf(first) == SubjectOf(second);
}

// Anyone can wrap a trusted subject and key in a certificate that calls itself a CA, so for an issuer the list's own
// copy has to say so.
bool ListContainsCertificate(const Certificates& list, const X509* certificate, bool asIssuer) {
  return std::ranges::any_of(list, [&](const Certificate& listed) {
    return HaveSameSubjectAndKey(listed.get(), certificate) && (!asIssuer || MayIssue(listed.get(), true));
  });
}

}  // namespace

bool validateCertificateChain(const Certificates& trusted, const Certificates& chain, const X509* leaf) {
  const std::vector<X509*> ordered = OrderFromRoot(chain);
  const auto leafPlace = std::ranges::find(ordered, leaf);
  if (leafPlace == ordered.end()) return false;

  bool isTrusted = ListContainsCertificate(trusted, leaf, false);
  for (auto issuer = ordered.begin(); issuer != leafPlace; ++issuer) {
    EVP_PKEY* key = X509_get0_pubkey(*issuer);
    if (!MayIssue(*issuer, issuer == ordered.begin()) || !key || X509_verify(*std::next(issuer), key) != 1)
      return false;
    isTrusted = isTrusted || ListContainsCertificate(trusted, *issuer, true);
  }
  return isTrusted;
}

ChainStatus CheckRootWithCryptoApi(const Certificates& keyInfo) {
  if (keyInfo.back()) LetSystemFetchRoot(keyInfo.back().get());
  Certificates trusted;
  if (!LoadSystemTrustStores(trusted, keyInfo)) return ChainStatus::kStoresUnreadable;
  return validateCertificateChain(trusted, keyInfo, keyInfo.front().get()) ? ChainStatus::kTrusted
                                                                           : ChainStatus::kUntrusted;
}

}  // namespace tovi::signing
