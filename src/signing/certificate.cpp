#include "signing/certificate.h"

#include <chrono>
#include <ctime>

#include "signing/openssl.h"
#include "signing/signature_text.h"

namespace tovi::signing {
namespace {

std::string_view ContentOf(const ASN1_STRING* string) {
  return {reinterpret_cast<const char*>(ASN1_STRING_get0_data(string)),
          static_cast<size_t>(ASN1_STRING_length(string))};
}

Certificate DecodeCertificate(std::string_view base64) {
  return Certificate(DecodeDer(d2i_X509, Base64Decode(base64)));
}

// With any zero bytes that it holds. A value that is no text is answered as it is.
std::string Utf8Of(const ASN1_STRING* value) {
  unsigned char* utf8 = nullptr;
  const Finally free([&] { OPENSSL_free(utf8); });
  const int size = ASN1_STRING_to_UTF8(&utf8, value);
  return size < 0 ? std::string(ContentOf(value)) : std::string(utf8, utf8 + size);
}

std::string JoinValues(const X509_NAME* name, int kind) {
  std::string joined;
  for (int index = -1; (index = X509_NAME_get_index_by_NID(name, kind, index)) >= 0;) {
    if (!joined.empty()) joined += ' ';
    joined += Utf8Of(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
  }
  return joined;
}

}  // namespace

Certificates ExtractCertificates(std::string_view signatureText) {
  constexpr char kClose[] = "</X509Certificate>";
  Certificates certificates;
  for (const std::string_view piece : SplitAtTag(ExtractBetweenTags(signatureText, "<KeyInfo>", "</KeyInfo>"), kClose))
    certificates.push_back(DecodeCertificate(ExtractBetweenTags(piece, "<X509Certificate>", kClose)));
  return certificates;
}

std::string NameText(const X509_NAME* name) {
  char buffer[4096];
  const char* text = X509_NAME_oneline(name, buffer, sizeof buffer);
  return text ? text : "";
}

int64_t AsnTimeToTime(const ASN1_TIME* time) {
  std::tm fields = {};
  // Without a time, OpenSSL would read the clock.
  if (!time || !ASN1_TIME_to_tm(time, &fields)) return 0;
  namespace chrono = std::chrono;
  const chrono::sys_days day = chrono::year(fields.tm_year + 1900) / (fields.tm_mon + 1) / fields.tm_mday;
  return chrono::sys_seconds(day + chrono::hours(fields.tm_hour)).time_since_epoch().count();
}

void ReadCertificateSubject(const X509* certificate, PackageSignatureInfo& info) {
  const X509_NAME* subject = X509_get_subject_name(certificate);
  info.subject = NameText(subject);
  info.commonName = JoinValues(subject, NID_commonName);
  info.organizationalUnit = JoinValues(subject, NID_organizationalUnitName);
  info.notBefore = AsnTimeToTime(X509_get0_notBefore(certificate));
  info.notAfter = AsnTimeToTime(X509_get0_notAfter(certificate));
}

}  // namespace tovi::signing
