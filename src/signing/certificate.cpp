#include "signing/certificate.h"

#include <chrono>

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

namespace chrono = std::chrono;

int NumberOf(std::string_view digits) {
  int number = 0;
  for (const char digit : digits) number = number * 10 + (digit - '0');
  return number;
}

// Of the zone that the text ends with, "Z", "+hhmm" or "-hhmm", which OpenSSL's check has found there.
chrono::minutes ZoneOffsetOf(std::string_view text) {
  if (text.ends_with('Z')) return chrono::minutes(0);
  const std::string_view zone = text.substr(text.size() - 5);
  const chrono::minutes offset = chrono::hours(NumberOf(zone.substr(1, 2))) + chrono::minutes(NumberOf(zone.substr(3)));
  return zone[0] == '+' ? offset : -offset;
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

std::optional<int64_t> AsnTimeToTime(const ASN1_TIME* time) {
  // OpenSSL's own check: a day of the calendar, a clock within its range and a zone, with nothing after it.
  if (!time || !ASN1_TIME_check(time)) return {};
  const std::string_view text = ContentOf(time);
  const size_t yearDigits = ASN1_STRING_type(time) == V_ASN1_UTCTIME ? 2 : 4;
  const auto field = [&](int index) { return NumberOf(text.substr(yearDigits + 2 * index, 2)); };

  int year = NumberOf(text.substr(0, yearDigits));
  if (yearDigits == 2) year += year < 50 ? 2000 : 1900;
  // Read to the hour: the minutes and what follows them are left out, but for the zone.
  const chrono::sys_seconds fields =
      chrono::sys_days(chrono::year(year) / field(0) / field(1)) + chrono::hours(field(2));
  const chrono::sys_seconds utc = chrono::floor<chrono::hours>(fields - ZoneOffsetOf(text));
  return utc.time_since_epoch().count();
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
