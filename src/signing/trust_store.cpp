/*
 * Carries certificates between the Windows stores and OpenSSL as DER, which both sides read.
 * Loading goes through the stores one by one and decodes only the certificates whose key is
 * wanted. The opposite way hands one certificate to Windows, for the side effect alone.
 */
#include "signing/trust_store.h"

#include "foundation/base/win32.h"
// After OpenSSL's headers, whose type names these macros would replace.
#include <wincrypt.h>

#include <algorithm>
#include <span>

#include "signing/openssl.h"

namespace tovi::signing {
namespace {

BOOL CloseStore(HCERTSTORE store) { return CertCloseStore(store, 0); }

using Store = Owned<HCERTSTORE, CloseStore>;
using Context = Owned<PCCERT_CONTEXT, CertFreeCertificateContext>;

// Compares the bits of the key and nothing else, so a certificate reissued for the same key
// matches too.
bool HasKeyOf(const CERT_CONTEXT& stored, const Certificate& certificate) {
  if (!certificate) return false;
  const CRYPT_BIT_BLOB& storedKey = stored.pCertInfo->SubjectPublicKeyInfo.PublicKey;
  const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
  return std::ranges::equal(std::span(storedKey.pbData, storedKey.cbData),
                            std::span(ASN1_STRING_get0_data(key), ASN1_STRING_length(key)));
}

void LoadStore(HCERTSTORE store, Certificates& trusted, const Certificates& wanted) {
  // Each step of the enumeration frees the context that it is given.
  for (Context stored; stored.reset(CertEnumCertificatesInStore(store, stored.release())), stored;) {
    if (std::ranges::none_of(wanted, [&](const Certificate& one) { return HasKeyOf(*stored, one); })) continue;
    const std::string_view der(reinterpret_cast<const char*>(stored->pbCertEncoded), stored->cbCertEncoded);
    // One that OpenSSL cannot decode is passed over. One that lies in two stores is appended
    // twice.
    if (Certificate certificate{DecodeDer(d2i_X509, der)}) trusted.push_back(std::move(certificate));
  }
}

}  // namespace

bool LoadSystemTrustStores(Certificates& trusted, const Certificates& wanted) {
  for (const char* name : {"ROOT", "CA", "MY"}) {
    Store store(CertOpenSystemStoreA(0, name));
    // `trusted` may have grown by then: when CA cannot be opened, the matches from ROOT are
    // already in it.
    if (!store) return false;
    LoadStore(store.get(), trusted, wanted);
    // Released first, so that the result of closing can be seen and the destructor does not close
    // it again.
    if (!CloseStore(store.release())) return false;
  }
  return true;
}

void LetSystemFetchRoot(X509* certificate) {
  unsigned char* der = nullptr;
  const Finally free([&] { OPENSSL_free(der); });
  const int size = i2d_X509(certificate, &der);
  if (size <= 0) return;
  const Context context(CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, der, size));
  if (!context) return;

  CERT_CHAIN_PARA anyUsage{};
  anyUsage.cbSize = sizeof anyUsage;
  Owned<PCCERT_CHAIN_CONTEXT, CertFreeCertificateChain> chain;
  // Building the chain is what makes Windows fetch a root; the chain itself is dropped.
  CertGetCertificateChain(nullptr, context.get(), nullptr, nullptr, &anyUsage, 0, nullptr, OutPtr(chain));
}

}  // namespace tovi::signing
