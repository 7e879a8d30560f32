#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace std::string_view_literals;

TEST(Encodings, DecodeEachIllFormedPartToOneReplacementAndStopAtWhatIsCutShort) {
  const struct {
    IVCEncoding* encoding;
    std::string_view bytes;
    std::wstring_view units;
    int consumed;
    int capacity = 8;
  } cases[] = {
      {UTF8::Instance(), "a\xC3\xA9\xE2\x82\xAC", L"aé€", 6},
      {UTF8::Instance(), "\xF0\x9F\x98\x80", L"\xD83D\xDE00", 4},
      {UTF8::Instance(), "a\xF0\x9F\x98\x80", L"a", 1, 2},
      {UTF8::Instance(), "a\xE2\x82", L"a", 1},
      {UTF8::Instance(), "a\xF0\x9F\x98", L"a", 1},
      {UTF8::Instance(),
       "\x80"
       "a\xBF",
       L"\xFFFD"
       L"a\xFFFD",
       3},
      {UTF8::Instance(), "Caf\xE9 au", L"Caf\xFFFD au", 7},
      {UTF8::Instance(),
       "\xE2\x82"
       "a\xF0\x9F\x98"
       "b",
       L"\xFFFD"
       L"a\xFFFD"
       L"b",
       7},
      {UTF8::Instance(), "\xC0\xAF\xE0\x80\xAF", L"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD", 5},
      {UTF8::Instance(), "\xF0\x80\x80\xAF", L"\xFFFD\xFFFD\xFFFD\xFFFD", 4},
      {UTF8::Instance(), "\xC0\xAE\xC1\xAE", L"\xFFFD\xFFFD\xFFFD\xFFFD", 4},
      {UTF8::Instance(), "\xED\xA0\x80\xED\xBF\xBF", L"\xD800\xDFFF", 6},
      {UTF8::Instance(), "\xF4\x8F\xBF\xBF\xF4\x90\x80\x80", L"\xDBFF\xDFFF\xFFFD\xFFFD\xFFFD\xFFFD", 8},
      {UTF8::Instance(), "\xF8\x88\x80\x80\x80z", L"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFDz", 6},
      {UTF8::Instance(),
       "a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       L"a\xFFFD\xFFFD\xFFFD"
       L"b\xFFFD"
       L"c\xFFFD\xFFFD"
       L"d",
       13, 10},
      {ASCII::Instance(), "a\xE9", L"aé", 2},
      {UTF16::Instance(), "a\0b"sv, L"a", 2},
      {UTF16_Flipped::Instance(), "\x20\xAC\0a"sv, L"€a", 4},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::PrintToString(row.bytes));
    wchar_t units[10];
    int written = -1;
    EXPECT_EQ(row.encoding->Decode(row.bytes.data(), row.bytes.size(), units, row.capacity, &written), row.consumed);
    EXPECT_EQ(std::wstring(units, written), std::wstring(row.units));
  }
  for (int lead = 0xF5; lead <= 0xFF; ++lead) {
    const char bytes[] = {static_cast<char>(lead), 'z'};
    wchar_t units[2];
    int written = -1;
    EXPECT_EQ(UTF8::Instance()->Decode(bytes, 2, units, 2, &written), 2) << lead;
    EXPECT_EQ(std::wstring(units, written), L"\xFFFDz") << lead;
  }
}

TEST(Encodings, EncodeWholeCharactersOnly) {
  const struct {
    IVCEncoding* encoding;
    std::wstring_view units;
    std::string_view bytes;
    int consumed;
    int size = 8;
    char replacement = 0;
  } cases[] = {
      {UTF8::Instance(), L"aé€", "a\xC3\xA9\xE2\x82\xAC", 3},
      {UTF8::Instance(), L"\xD83D\xDE00", "\xF0\x9F\x98\x80", 2},
      {UTF8::Instance(), L"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
      {UTF8::Instance(), L"€", "", 0, 2},
      {ASCII::Instance(), L"aéb", "a", 1},
      {ASCII::Instance(), L"aéb", "a?b", 3, 8, '?'},
      {UTF16::Instance(), L"€a", "\xAC\x20", 1, 3},
      {UTF16_Flipped::Instance(), L"€a", "\x20\xAC\0a"sv, 2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::PrintToString(row.bytes));
    char bytes[8];
    int written = -1;
    EXPECT_EQ(row.encoding->Encode(row.units.data(), row.units.size(), row.replacement, bytes, row.size, &written),
              row.consumed);
    EXPECT_EQ(std::string_view(bytes, written), row.bytes);
  }
}

}  // namespace
}  // namespace tovi
