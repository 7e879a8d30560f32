#include "core/host/conversions.h"

#include <clocale>

#include "support/foundation_support.h"

namespace tovi {
namespace {

TEST(WideToUtf8, EndsAtTheLengthOrTheFirstZero) {
  EXPECT_EQ(WideToUtf8(L"a\u00e4\U0001F600"), "aä😀");
  EXPECT_EQ(WideToUtf8(L"abc", 2), "ab");
  EXPECT_EQ(WideToUtf8(L"a\0c", 3), "a");
  EXPECT_EQ(WideToUtf8(L"abc", 0), "");
}

TEST(WideToMultiByte, IsNotCutShortByLongOrUnknownCharacters) {
  EXPECT_EQ(WideToMultiByte(L"a\u65e5z"), "a?z");
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "Japanese_Japan.932"));
  EXPECT_EQ(WideToMultiByte(L"\u65e5\u672cz"), "\x93\xfa\x96\x7bz");
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace tovi
