#include <clocale>

#include "foundation/data/json.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;
using Formatting = PooledTest;

std::string Format(const char* format, const auto&... arguments) {
  return Text(VCString::Format(format, arguments...));
}

TEST_F(Formatting, WritesEachConversion) {
  EXPECT_EQ(Format("a\n%s 100%%", "b\nc"), "a\r\nb\nc 100%");
  EXPECT_EQ(Format("[%5s][%-5S][%.1s]", "ab", L"ab", std::string("ab")), "[   ab][ab   ][a]");
  EXPECT_EQ(Format("%s", std::string_view("abc", 2)), "ab");
  EXPECT_EQ(Format("%03d %x %u %lld", 7, 255, -1, int64_t{1} << 40), "007 ff 4294967295 1099511627776");
  EXPECT_EQ(Format("%f %.2f %g", 2.5, 1, 0.1), "2.500000 1.00 0.1");
  EXPECT_EQ(Format("%c%C", 0x1E9, 0x20AC), "é€");
  EXPECT_EQ(Format("%5@ %&", Int::CreateRef(12), Str("")), "12 dovirederuro::data::UTF16String");
  EXPECT_EQ(Format("%@%&%s%S%p", nullptr, nullptr, nullptr, nullptr, nullptr), "(null)(null)(null)(null)(null)");
  EXPECT_EQ(Format("%300d", 1).size(), 255u);
}

TEST_F(Formatting, TakesTextAsUtf8AndNeverFailsOverIt) {
  EXPECT_EQ(VCString::Format("%s", "Grüße 😀")->ToUTF16(), L"Grüße 😀");
  EXPECT_EQ(VCString::Format("%s.", "caf\xE9")->ToUTF16(), L"caf\xFFFD.");

  dovirederuro::impl::UTF8BuilderT<7> bytes;
  VCFormat::Format(bytes, "%s %S %@ %s", "Grüße", L"€", Str(std::string(600, 'x')), "caf\xE9 \xC0\xAF.\xE2\x82");
  EXPECT_EQ(bytes.View(), "Grüße € " + std::string(600, 'x') + " caf\uFFFD \uFFFD\uFFFD.\uFFFD");
}

TEST_F(Formatting, RefusesBadDirectives) {
  int target = 0;
  EXPECT_THAT([&] { Format("%n", &target); }, Raises<VCIllegalArgument>("Invalid format spec"));
  for (const char* format : {"%n", "%y", "%", "%-", "%-+ #0123.10lld", "%s", "%d %d"}) {
    EXPECT_THAT([&] { Format(format, 1); }, Raises<VCIllegalArgument>("Invalid format spec")) << format;
  }
  EXPECT_NO_THROW(Format("%-+ #012.10lld", 1));
  EXPECT_THAT([] { Format("%*d", 1, 1); }, Raises<VCIllegalArgument>("'*' not supported as field width"));
  EXPECT_THAT([] { Format("%.*d", 1, 1); }, Raises<VCIllegalArgument>("'*' not supported as field precision"));
  EXPECT_THAT([] { Format(nullptr); }, Raises<VCNullPtr>());
}

TEST_F(Formatting, TheDecimalPointIgnoresTheHostsLocale) {
  ASSERT_TRUE(std::setlocale(LC_NUMERIC, "German"));
  const Finally restore([] { std::setlocale(LC_NUMERIC, "C"); });
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  EXPECT_EQ(Format("%f", 2.5), "2.500000");
  EXPECT_EQ("2.5"_s->ToDouble(), 2.5);
  EXPECT_EQ("2,5"_s->ToDouble(), 2);
  EXPECT_EQ(Text(VCJSON::Serialize(VCJSON::Parse("[2.5]"_s))), "[2.5]");
}

}  // namespace
}  // namespace tovi
