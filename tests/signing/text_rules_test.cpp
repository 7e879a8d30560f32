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

TEST(TextRules, ATimeIsReadToTheHourOrAsZero) {
  const std::tuple<int, const char*, int64_t> kCases[] = {
      {V_ASN1_UTCTIME, "491231235959Z", 2524604400},
      {V_ASN1_UTCTIME, "4912312359Z", 2524604400},
      {V_ASN1_UTCTIME, "491231235959+0130", 2524600800},
      {V_ASN1_GENERALIZEDTIME, "21000301001500.5Z", 4107542400},
      {V_ASN1_UTCTIME, "010230000000Z", 0},  // 30 February
      {V_ASN1_UTCTIME, "0102010000", 0},     // no zone
      {V_ASN1_UTCTIME, "490031235959Z", 0},
      {V_ASN1_UTCTIME, "491331235959Z", 0},
      {V_ASN1_UTCTIME, "49-131235959Z", 0},
      {V_ASN1_GENERALIZEDTIME, "2049123123Z", 0},
      {V_ASN1_OCTET_STRING, "20491231235959Z", 0},
  };
  for (const auto& [type, text, seconds] : kCases) {
    const Owned<ASN1_STRING, ASN1_STRING_free> time(ASN1_STRING_type_new(type));
    ASN1_STRING_set(time.get(), text, -1);
    EXPECT_EQ(AsnTimeToTime(time.get()), seconds) << text;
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
