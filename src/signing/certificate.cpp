#include "signing/certificate.h"

#include <algorithm>
#include <chrono>

#include "foundation/base/win32.h"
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

bool IsDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

int NumberOf(std::string_view digits) {
  int number = 0;
  for (const char digit : digits) number = number * 10 + (digit - '0');
  return number;
}

// Of the zone that the text ends with: "Z", or "+hhmm" or "-hhmm".
std::optional<chrono::minutes> ZoneOffsetOf(std::string_view text) {
  if (text.ends_with('Z')) return chrono::minutes(0);
  if (text.size() < 5) return {};
  const std::string_view zone = text.substr(text.size() - 5);
  if ((zone[0] != '+' && zone[0] != '-') || !IsDigits(zone.substr(1))) return {};
  const chrono::minutes offset = chrono::hours(NumberOf(zone.substr(1, 2))) + chrono::minutes(NumberOf(zone.substr(3)));
  return zone[0] == '+' ? offset : -offset;
}

// `local` is a reading of the local clock, held as if it were UTC. The zone's rules for that year give the offset.
std::optional<chrono::sys_seconds> LocalToUtc(chrono::sys_seconds local) {
  const chrono::sys_days day = chrono::floor<chrono::days>(local);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss clock(local - day);
  // What a SYSTEMTIME can hold.
  if (date.year() < chrono::year(1601)) return {};
  SYSTEMTIME fields = {};
  fields.wYear = static_cast<WORD>(static_cast<int>(date.year()));
  fields.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
  fields.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
  fields.wHour = static_cast<WORD>(clock.hours().count());
  fields.wMinute = static_cast<WORD>(clock.minutes().count());
  SYSTEMTIME utc;
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &fields, &utc)) return {};
  return chrono::sys_days(chrono::year(utc.wYear) / utc.wMonth / utc.wDay) + chrono::hours(utc.wHour) +
         chrono::minutes(utc.wMinute);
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
  if (!time) return {};
  const int type = ASN1_STRING_type(time);
  if (type != V_ASN1_UTCTIME && type != V_ASN1_GENERALIZEDTIME) return {};
  const std::string_view text = ContentOf(time);
  const size_t yearDigits = type == V_ASN1_UTCTIME ? 2 : 4;
  // Year, month, day, hour and minute; the seconds may be left out.
  if (text.size() < yearDigits + 8 || !IsDigits(text.substr(0, yearDigits + 8))) return {};
  const auto field = [&](int index) { return NumberOf(text.substr(yearDigits + 2 * index, 2)); };

  int year = NumberOf(text.substr(0, yearDigits));
  if (type == V_ASN1_UTCTIME) year += year < 50 ? 2000 : 1900;
  const int month = field(0);
  if (month < 1 || month > 12) return {};
  const chrono::sys_seconds fields = chrono::sys_days(chrono::year(year) / month / 1) + chrono::days(field(1) - 1) +
                                     chrono::hours(field(2)) + chrono::minutes(field(3));

  const std::optional<chrono::minutes> offset = ZoneOffsetOf(text);
  const std::optional<chrono::sys_seconds> utc = offset ? fields - *offset : LocalToUtc(fields);
  if (!utc) return {};
  return chrono::sys_seconds(chrono::floor<chrono::hours>(*utc)).time_since_epoch().count();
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
