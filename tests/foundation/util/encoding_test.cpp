#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace std::string_view_literals;

TEST(Encodings, DecodeLenientlyAndStopAtWhatIsCutShort) {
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
      {UTF8::Instance(), "\x80\xC1\x81", L"\x80\x41", 3},
      {UTF8::Instance(), "\xF4\x90\x80\x80", L"\xFFFD", 4},
      {UTF8::Instance(), "\xFF\x80\x80\x80\x80\x80z", L"\xFFFDz", 7},
      {ASCII::Instance(), "a\xE9", L"aé", 2},
      {UTF16::Instance(), "a\0b"sv, L"a", 2},
      {UTF16_Flipped::Instance(), "\x20\xAC\0a"sv, L"€a", 4},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::PrintToString(row.bytes));
    wchar_t units[8];
    int written = -1;
    EXPECT_EQ(row.encoding->Decode(row.bytes.data(), row.bytes.size(), units, row.capacity, &written), row.consumed);
    EXPECT_EQ(std::wstring(units, written), std::wstring(row.units));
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
      {UTF8::Instance(), L"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80", 2},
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
