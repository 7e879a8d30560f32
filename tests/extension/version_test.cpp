/*
 * Tests the parsing of versions and version ranges, their order and their limits. Texts go through
 * ParseVersion or ParseVersionRange, and the outcome is compared as text, as an exact error
 * message, or by asking the parsed objects.
 */
#include "extension/version.h"

#include "support/foundation_support.h"

namespace tovi::extension {
namespace {

using namespace test;
using Versions = PooledTest;

TEST_F(Versions, FillInMissingPartsAndKeepTheQualifier) {
  // The qualifier is taken as it stands, even with characters that have a meaning in ranges.
  // Leading zeros do not count towards the nine digits, so a ten-digit text with the value 1 is
  // accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"6", "6.0.0"},          {"6.1", "6.1.0"}, {"6.1.2.beta-[3,é", "6.1.2.beta-[3,é"}, {"999999999", "999999999.0.0"},
      {"0000000001", "1.0.0"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Text(ParseVersion(Str(text))), expected);
}

TEST_F(Versions, SayWhatIsWrongWithAText) {
  // Positions count from 0: in "6..1" the second dot is at 2. After nine digits a tenth character
  // is reported as too long even if it is no digit. Within a range a bracket is not allowed in a
  // qualifier, and spaces are not skipped.
  const std::pair<const char*, const char*> cases[] = {
      {"", "Invalid version declaration ''"},
      {"6.1.2.", "Invalid version declaration '6.1.2.'"},
      {".6", "Wrong symbol at pos 0 ('.) for version declaration '.6'"},
      {"6..1", "Wrong symbol at pos 2 ('.) for version declaration '6..1'"},
      {"6.1.2.beta.3", "Wrong symbol at pos 10 ('.) for version declaration '6.1.2.beta.3'"},
      {"6.1x", "Wrong symbol 'x' in version: Must be a number"},
      {"1000000000", "A version part may only have up to 9 digits (0 - 999999999)"},
      {"100000000x", "A version part may only have up to 9 digits (0 - 999999999)"},
      {"[1.0,2.0]x", "Wrong symbol at pos 9 ('x) for ranged version declaration '[1.0,2.0]x'"},
      {"1.0,2.0]", "Wrong symbol at pos 0 ('1) for ranged version declaration '1.0,2.0]'"},
      {"[1,]", "Wrong symbol at pos 3 (']) for ranged version declaration '[1,]'"},
      {"[1.0.0.a(,2]", "Wrong symbol at pos 8 ('() for ranged version declaration '[1.0.0.a(,2]'"},
      {"[1, 2]", "Wrong symbol ' ' in version: Must be a number"},
      {"[1.0,2.0", "Invalid ranged version declaration '[1.0,2.0'"},
  };
  for (const auto& [text, message] : cases)
    EXPECT_THAT([&] { ParseVersionRange(Str(text)); }, Raises<VCIllegalArgument>(message));
}

TEST_F(Versions, RefusePartsOutOfRange) {
  // Parts given directly to the constructor are checked too, and here the message ends with the
  // offending value.
  EXPECT_THAT([] { Make<Version>(1, -2, 0, nullptr); },
              Raises<VCIllegalArgument>("A version part may not be negative: -2"));
  EXPECT_THAT([] { Make<Version>(1, 0, 1000000000, nullptr); },
              Raises<VCIllegalArgument>("A version part may only have up to 9 digits (0 - 999999999): 1000000000"));
}

TEST_F(Versions, AreOrderedByTheirNumbersAndThenByTheQualifiersBytes) {
  // The index stands for the expected rank, so every pair is compared in both directions and with
  // itself. No qualifier comes before any qualifier, and a prefix before the longer text. "é"
  // follows "b" because its first UTF-8 byte, 0xC3, is above 0x62; compared as signed characters
  // it would come first.
  const char* const ascending[] = {"1", "1.0.0.a", "1.0.0.ab", "1.0.0.b", "1.0.0.é", "1.0.1", "1.9", "1.10", "2"};
  for (size_t i = 0; i < std::size(ascending); ++i) {
    for (size_t j = 0; j < std::size(ascending); ++j) {
      const IVersion *left = ParseVersion(Str(ascending[i])), *right = ParseVersion(Str(ascending[j]));
      EXPECT_EQ(std::tuple(left->IsLessThan(right), left->IsEqual(right), left->IsGreaterThan(right)),
                std::tuple(i<j, i == j, i> j))
          << ascending[i] << " and " << ascending[j];
    }
  }
}

TEST_F(Versions, RangesHoldTheirEndsAsTheBracketsSay) {
  const struct {
    const char *text, *description, *members;
  } cases[] = {
      {"[1,2)", "[1.0.0,2.0.0)", " 1 1.9.9"},
      {"(1.0,2.0]", "(1.0.0,2.0.0]", " 1.9.9 2"},
      {"[1.0.0.a,2.0.0.b]", "[1.0.0.a,2.0.0.b]", " 1.9.9 2 2.0.0.a"},
      {"2", "2.0.0", " 2 2.0.0.a 99"},
  };
  for (const auto& [text, description, expected] : cases) {
    const IVersionRange* range = ParseVersionRange(Str(text));
    // Collects the versions that the range accepts, each with a space in front, which is why the
    // expected texts begin with one.
    std::string members;
    for (const std::string version : {"0.9", "1", "1.9.9", "2", "2.0.0.a", "99"})
      if (range->IsInRange(ParseVersion(Str(version)))) members += " " + version;
    EXPECT_EQ(members, expected) << text;
    EXPECT_EQ(Text(range), description);
  }
}

}  // namespace
}  // namespace tovi::extension
