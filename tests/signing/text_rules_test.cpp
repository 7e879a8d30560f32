#include <windows.h>

#include <gmock/gmock.h>
#include <openssl/evp.h>

#include "signing/canonical_text.h"
#include "signing/certificate.h"
#include "signing/openssl.h"
#include "signing/package_uri.h"

namespace tovi::signing {
namespace {

TEST(TextRules, TagsAreNormalisedEvenInTextThatIsNoXml) {
  const std::pair<const char*, const char*> kCases[] = {
      {"<a> lost</a><b>kept </b>\n <c> tail", "<a></a><b>kept </b>\n <c> tail"},
      {"<a/><b c=\"d\" />", "<a></a><b c=\"d\" ></b>"},
      {"/><a/>/>", "/><a></a>/>"},
      {"</>", "<></>"},
  };
  for (const auto& [text, canonical] : kCases) EXPECT_EQ(ExpandEmptyElementTags(RemoveSpaceAfterTags(text)), canonical);
}

TEST(TextRules, ASignedUriDecodesEntitiesAndWholePercentFormsOnly) {
  const std::pair<const char*, const wchar_t*> kCases[] = {
      {"&quot;& #39;&38;&lt;&gt;", L"\"'&<>"},
      {"&amp;amp;&&x;", L"&amp;&&x;"},
      {"%41%e9%2541", L"A\u00e9%41"},
      {"%%41%-1%4g%4", L"%A%-1%4g%4"},
      {"\xE9", L"\uffe9"},
  };
  for (const auto& [uri, path] : kCases) EXPECT_EQ(PercentDecodeUri(EntitiesToPercentEncoding(uri)), path) << uri;
}

Owned<ASN1_STRING, ASN1_STRING_free> AsnTime(int type, const char* text) {
  Owned<ASN1_STRING, ASN1_STRING_free> time(ASN1_STRING_type_new(type));
  ASN1_STRING_set(time.get(), text, -1);
  return time;
}

TEST(TextRules, ATimeIsReadToTheHourWithItsDayAndHourRunningOn) {
  const std::tuple<int, const char*, std::optional<int64_t>> kCases[] = {
      {V_ASN1_UTCTIME, "491231235959Z", 2524604400},          {V_ASN1_UTCTIME, "4912312359Z", 2524604400},
      {V_ASN1_UTCTIME, "491231235959+0130", 2524600800},      {V_ASN1_GENERALIZEDTIME, "21000301001500.5Z", 4107542400},
      {V_ASN1_UTCTIME, "010230000000Z", 983491200},  // 30 February
      {V_ASN1_UTCTIME, "490100120000Z", 2493028800},          {V_ASN1_UTCTIME, "491231250000Z", 2524611600},
      {V_ASN1_UTCTIME, "490031235959Z", std::nullopt},        {V_ASN1_UTCTIME, "491331235959Z", std::nullopt},
      {V_ASN1_UTCTIME, "49-131235959Z", std::nullopt},        {V_ASN1_GENERALIZEDTIME, "2049123123Z", std::nullopt},
      {V_ASN1_OCTET_STRING, "20491231235959Z", std::nullopt},
  };
  for (const auto& [type, text, seconds] : kCases) EXPECT_EQ(AsnTimeToTime(AsnTime(type, text).get()), seconds) << text;
}

TEST(TextRules, ATimeWithoutAZoneIsLocal) {
  using Fields = std::tuple<WORD, WORD, WORD, WORD, WORD>;
  const std::tuple<int, const char*, Fields> kCases[] = {
      {V_ASN1_UTCTIME, "0102011300", {2001, 2, 1, 13, 0}},
      {V_ASN1_GENERALIZEDTIME, "20260701120000", {2026, 7, 1, 12, 0}},
  };
  for (const auto& [type, text, expected] : kCases) {
    const std::optional<int64_t> seconds = AsnTimeToTime(AsnTime(type, text).get());
    ASSERT_TRUE(seconds) << text;
    const int64_t ticks = (*seconds + 11644473600) * 10000000;
    const FILETIME utc = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal, local;
    ASSERT_TRUE(FileTimeToSystemTime(&utc, &universal) && SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local));
    EXPECT_EQ(Fields(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute), expected) << text;
  }
}

TEST(TextRules, AFailedOpenSslCallReportsOpenSslsReason) {
  EXPECT_EQ(Checked(1), 1);
  try {
    Checked(EVP_MD_fetch(nullptr, "NO-SUCH-DIGEST", nullptr));
    ADD_FAILURE() << "no exception";
  } catch (const OpenSslError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("unsupported"));
  }
  EXPECT_EQ(ERR_peek_error(), 0u);
}

}  // namespace
}  // namespace tovi::signing
