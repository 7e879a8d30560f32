/*
 * Pins down the text and time conversions that signature checking builds on, and the wrapper that
 * turns OpenSSL failures into exceptions. Tables pair each input with its exact result, including
 * malformed input, whose treatment is part of the rules.
 */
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
  // Space is removed first, then empty tags are expanded. In the first row " lost" goes because it
  // starts with a space right after a tag and another tag follows; " tail" stays because none
  // does.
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
  // Entities become percent forms first, and one decoding pass follows. So "%2541" ends as "%41",
  // not "A". A raw byte E9 is widened with its sign to U+FFE9, while "%e9" gives U+00E9.
  for (const auto& [uri, path] : kCases) EXPECT_EQ(PercentDecodeUri(EntitiesToPercentEncoding(uri)), path) << uri;
}

// Setting the string does not check it as a time, so malformed text and types that are no time can
// be built too. The length -1 means up to the terminating zero.
Owned<ASN1_STRING, ASN1_STRING_free> AsnTime(int type, const char* text) {
  Owned<ASN1_STRING, ASN1_STRING_free> time(ASN1_STRING_type_new(type));
  ASN1_STRING_set(time.get(), text, -1);
  return time;
}

TEST(TextRules, ATimeIsReadToTheHourInItsZone) {
  const std::tuple<int, const char*, std::optional<int64_t>> kCases[] = {
      {V_ASN1_UTCTIME, "491231235959Z", 2524604400},  // 2049-12-31 23:00
      {V_ASN1_UTCTIME, "4912312359Z", 2524604400},
      {V_ASN1_UTCTIME, "500101000000Z", -631152000},
      {V_ASN1_UTCTIME, "4912312345-0030", 2524604400},  // the minutes are not read
      {V_ASN1_UTCTIME, "491231235959+0130", 2524597200},
      {V_ASN1_GENERALIZEDTIME, "21000301001500.5Z", 4107542400},
      {V_ASN1_GENERALIZEDTIME, "20240229120000Z", 1709208000},
  };
  // Minutes are dropped before the zone is applied and again after it: 23:59:59+0130 counts as
  // 23:00 less 1:30, which is 21:30, and gives 21:00. Two-digit years turn at 50: 49 is 2049 and
  // 50 is 1950.
  for (const auto& [type, text, seconds] : kCases) EXPECT_EQ(AsnTimeToTime(AsnTime(type, text).get()), seconds) << text;
}

TEST(TextRules, ATimeThatOpenSslCallsBadCannotBeRead) {
  const std::pair<int, const char*> kCases[] = {
      {V_ASN1_UTCTIME, "200132000000Z"},
      {V_ASN1_UTCTIME, "490431235959Z"},
      {V_ASN1_UTCTIME, "010229000000Z"},
      {V_ASN1_UTCTIME, "010230000000Z"},
      {V_ASN1_UTCTIME, "491231240000Z"},
      {V_ASN1_UTCTIME, "4912312360Z"},
      {V_ASN1_UTCTIME, "491231239900Z"},
      {V_ASN1_UTCTIME, "491231235959Zx"},
      {V_ASN1_UTCTIME, "491231235959-9999"},
      {V_ASN1_UTCTIME, "490031235959Z"},
      {V_ASN1_UTCTIME, "491331235959Z"},
      {V_ASN1_UTCTIME, "49-131235959Z"},
      {V_ASN1_UTCTIME, "0102011300"},
      {V_ASN1_GENERALIZEDTIME, "20250132120000Z"},
      {V_ASN1_GENERALIZEDTIME, "20250101240000Z"},
      {V_ASN1_GENERALIZEDTIME, "20250101120000Z0"},
      {V_ASN1_GENERALIZEDTIME, "20260701120000"},
      {V_ASN1_GENERALIZEDTIME, "20250101120000-9999"},
      {V_ASN1_GENERALIZEDTIME, "2049123123Z"},
      {V_ASN1_OCTET_STRING, "20491231235959Z"},
  };
  for (const auto& [type, text] : kCases) EXPECT_EQ(AsnTimeToTime(AsnTime(type, text).get()), std::nullopt) << text;
}

TEST(TextRules, AFailedOpenSslCallReportsOpenSslsReason) {
  EXPECT_EQ(Checked(1), 1);
  try {
    Checked(EVP_MD_fetch(nullptr, "NO-SUCH-DIGEST", nullptr));
    ADD_FAILURE() << "no exception";
  } catch (const OpenSslError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("unsupported"));
  }
  // The error queue must be left empty, or a later failure could report this old reason.
  EXPECT_EQ(ERR_peek_error(), 0u);
}

}  // namespace
}  // namespace tovi::signing
