/*
 * Tests the reading of .properties files and the choice of the file for a locale. The parsing
 * tests write a file, have the localization service read it and compare the resulting map. The
 * FindLocalizationFile tests build a bundle folder step by step, or put decoy files where a bad
 * locale name would lead, and compare the path that is chosen.
 */
#include "extension/localization.h"

#include <map>

#include "extension/extension_fixture.h"
#include "extension/file_limits.h"
#include "foundation/system/sys_error.h"

namespace tovi::services::vantrell {
namespace {

using namespace test;
using namespace testing;
using namespace std::string_literals;
using Properties = std::map<std::string, std::string>;

class Localization : public ExtensionFixture {
 protected:
  void SetUp() override { Services(); }

  // Each text gets a file name of its own, because the service remembers a file by its path and
  // would answer with the earlier text. The first file of a test is "1.properties".
  IVCString* Write(const std::string& text) {
    return Str(m_host.folder.Write(std::to_string(++m_fileCount) + ".properties", text));
  }

  Properties Parse(const std::string& text) {
    Properties properties;
    for (auto [key, value] : Entries(m_localization->GetLocalization(Write(text)))) properties[Text(key)] = Text(value);
    return properties;
  }

 private:
  int m_fileCount = 0;
};

TEST_F(Localization, ParsesProperties) {
  const std::pair<std::string, Properties> cases[] = {
      {"# a=1\n \t! b=2\n\n  \nc=3 # kept \r\nd=4\re=5", {{"c", "3 # kept "}, {"d", "4"}, {"e", "5"}}},
      {"a=1\na=2", {{"a", "1"}}},
      {"a = : \tv=w\nb v\nc\td:v\n=empty", {{"a", "v=w"}, {"b", "v"}, {"c\td", "v"}, {"", "empty"}}},
      {"a\nb=\nc=\t", {{"a", "(null)"}, {"b", "(null)"}, {"c", ""}}},
      {R"(a=\ \n\r\t\\\q\u00e9\u41zz\\)", {{"a", " \n\r\t\\qéA\\"}}},
      {"key\\u003dx\nb\\ c", {{"key", "x"}, {"b", "c"}}},
      {"key\\\n   more=Hello \\\n\t  #World\\", {{"keymore", "Hello #World"}}},
      {"a\\\n # b=1\nc=x\\\n\nd=2", {{"a", "(null)"}, {"c", "x"}, {"d", "2"}}},
      {"\xEF\xBB\xBFä=😀", {{"ä", "😀"}}},
      {"\xFF\xFEk\0=\0\xE4\0"s, {{"k", "ä"}}},
      {"\xFF\xFEk\0=\0a\0b"s, {{"k", "a\uFFFD"}}},
      {"cl\xC3\xA9=1\ncl\xC3\xA8=2", {{"clé", "1"}, {"clè", "2"}}},
      {"cl\xE9=1\ncl\xE8=2\n\x80=\x93q\x94", {{"clé", "1"}, {"clè", "2"}, {"€", "“q”"}}},
      {"cl\xE9=\xE6\x97\xA5\xE6\x9C\xAC\nx\x80y=Caf\xC3\xA9", {{"clé", "日本"}, {"x€y", "Café"}}},
  };
  // The rows with raw bytes settle the decoding. A byte order mark decides for the whole file, and
  // an odd byte at the end of UTF-16 gives U+FFFD. Without a mark, each key and value is read as
  // UTF-8 if it is valid and as Windows-1252 if not, so one line can mix both: the key cl\xE9 is
  // "clé" although its value is UTF-8.
  for (const auto& [text, expected] : cases) EXPECT_EQ(Parse(text), expected) << text;
}

TEST_F(Localization, LeavesOutOnlyAnEntryWhoseEscapeItsLineCutsShort) {
  EXPECT_EQ(Parse("a=1\nk=\\u12\nb=\\u0041\n\\u1=v\nc=x\\\n  \\u4\nd=2"),
            (Properties{{"a", "1"}, {"b", "A"}, {"d", "2"}}));
  std::vector<std::string> skipped;
  for (const std::string& line : m_log.Lines())
    if (line.starts_with("WARN Skipping")) skipped.push_back(line);
  const std::string file = m_host.folder.Path("1.properties");
  EXPECT_THAT(skipped, ElementsAre("WARN Skipping line 2 of " + file + ": its \\u escape is cut short",
                                   "WARN Skipping line 4 of " + file + ": its \\u escape is cut short",
                                   "WARN Skipping line 6 of " + file + ": its \\u escape is cut short"));

  // The same through a manifest: "%title" is looked up in the bundle's messages file, and the
  // broken entry ahead of it must not hide the title.
  const auto menu = Manifest().Menu("%title").File("locale/messages.properties", "cut=\\u12\ntitle=Title");
  EXPECT_EQ(Text(ExtensionOf(menu)->GetMenu()), "Title");
}

TEST_F(Localization, FollowsAnyNumberOfContinuationLines) {
  constexpr int kLines = 40'000;  // within the size limit of a localisation file
  std::string lines;
  for (int i = 0; i < kLines; ++i) lines += "x\\\n";
  const std::string joined(kLines, 'x');
  // Key and value are each joined from 40,000 lines, which a parser that called itself once per
  // line might not survive. EXPECT_TRUE keeps a failure from printing both long strings.
  EXPECT_TRUE(Parse(lines + "=" + lines) == (Properties{{joined, joined}}));
}

TEST_F(Localization, AnswersTheFallbackForAKeyWithoutAValue) {
  IVCString* path = Write("text=12abc\nword=abc\nbare=");
  const auto text = [&](IVCString* file, const char* key) {
    return Text(m_localization->GetLocalizedString(file, Str(key), Str("fallback")));
  };
  const auto number = [&](const char* key) {
    return m_localization->GetLocalizedInt(path, Str(key), Int::ValueOf(-1))->IntValue();
  };
  EXPECT_EQ(text(path, "text"), "12abc");
  EXPECT_EQ(text(path, "bare"), "fallback");
  EXPECT_EQ(text(nullptr, "text"), "fallback");
  // Digits at the start are enough, so "12abc" is 12. "abc" is a value without digits and gives 0;
  // only the key without a value gets the fallback of -1.
  EXPECT_EQ(std::tuple(number("text"), number("word"), number("bare")), std::tuple(12, 0, -1));
}

TEST_F(Localization, RemembersAFileOnlyOnceItHasBeenRead) {
  const auto read = [&] {
    return Text(m_localization->GetLocalizedString(Str(m_host.folder.Path("file")), Str("a"), nullptr));
  };
  // A failure must not be remembered: the same path is tried again after it was missing and after
  // it was one byte too large.
  EXPECT_THAT(read, Raises<VCFileNotFound>());
  m_host.folder.Write("file", std::string(extension::kMaxLocalizationBytes + 1, '#'));
  EXPECT_THAT(read, Raises<VCIllegalArgument>(HasSubstr("too large")));
  m_host.folder.Write("file", "a=first");
  EXPECT_EQ(read(), "first");
  m_host.folder.Write("file", "a=second");
  // Once read, the file is not read again, so the new text does not show.
  EXPECT_EQ(read(), "first");
}

TEST_F(Localization, PrefersTheFallbackThenTheLocaleThenTheDefault) {
  const TempFolder& folder = m_host.folder;
  const auto find = [&] { return Text(FindLocalizationFile(Str(folder.Path("束")), Str("de_CH"))); };
  EXPECT_EQ(find(), "(null)");
  const std::string root = folder.Write("束/locale/messages.properties", "");
  EXPECT_EQ(find(), root);
  // Names a folder that has no messages file yet, so the default stays the answer. The comment
  // line, the blanks around "=" and the letter outside ASCII must all be accepted.
  folder.Write("束/locale/de_CH/fallback.properties", "; Austria\r\nfallback = dë_AT\r\n");
  EXPECT_EQ(find(), root);
  const std::string own = folder.Write("束/locale/de_CH/messages.properties", "");
  EXPECT_EQ(find(), own);
  const std::string fallback = folder.Write("束/locale/dë_AT/messages.properties", "");
  // The locale's own file still exists, but the one named by its fallback goes first.
  EXPECT_EQ(find(), fallback);
}

TEST_F(Localization, RefusesALocaleThatIsNotOneFolderName) {
  const TempFolder& folder = m_host.folder;
  // Decoys in the places that "..", "../.." and "x/y" would lead to. "x." and "x " belong here
  // too, as Windows drops a dot or blank at the end of a name and would open "x".
  for (const std::string place : {"", "b/", "b/locale/x/", "b/locale/x/y/"})
    folder.Write(place + "messages.properties", "");
  const std::string root = folder.Write("b/locale/messages.properties", "");
  for (const char* locale : {"..", "..\\..", "../..", "x/y", "x\\y", "x.", "x ", ".", "", "CON", "C:"})
    EXPECT_EQ(Text(FindLocalizationFile(Str(folder.Path("b")), Str(locale))), root) << locale;
}

TEST_F(Localization, FindsTheDefaultFileWhereALocalesPathWouldBeTooLong) {
  const TempFolder& folder = m_host.folder;
  // Brings the default file to about 256 characters, just within the Windows limit of 260 with the
  // terminator. "de_CH" and its separator add six more, which is too long. The size is taken from
  // the wide path because the limit counts wide characters.
  const std::string bundle(228 - folder.WidePath().size(), 'b');
  const std::string root = folder.Write(bundle + "/locale/messages.properties", "");
  // The locale folder does exist, so it is only the length of the path inside it that rules it
  // out.
  folder.MakeFolder(bundle + "/locale/de_CH");
  EXPECT_EQ(Text(FindLocalizationFile(Str(folder.Path(bundle)), Str("de_CH"))), root);
}

TEST_F(Localization, IgnoresAFallbackThatIsBrokenOrNotOneFolderName) {
  const TempFolder& folder = m_host.folder;
  for (const std::string place : {"", "b/", "b/locale/", "b/locale/x/", "b/locale/x/y/"})
    folder.Write(place + "messages.properties", "");
  const std::string own = folder.Write("b/locale/de/messages.properties", "");

  // Each text must be turned down as a whole, even where a line before the broken one names the
  // existing folder x. "x\0y" would pass as "x" if it were cut at the null character, and \xC0\xAF
  // and \xC0\xAE are overlong forms of a slash and a dot. The last text is over the size limit.
  for (const std::string& text :
       {"other=x"s, "[section]\nfallback=x"s, "fallback=x\nno equals sign"s, "fallback="s, "fallback=."s,
        "fallback=.."s, "fallback=..\\.."s, "fallback=x/y"s, "fallback=x\0y"s, "fallback=" + folder.Path(),
        "fallback=" + std::string(300, 'x'), "fallback=x\xC3"s, "fallback=x\xC0\xAFy"s, "fallback=\xC0\xAE\xC0\xAE"s,
        "fallback=x\n" + std::string(extension::kMaxLocalizationBytes, '#')}) {
    folder.Write("b/locale/de/fallback.properties", text);
    // The answer stays the file of "de" itself: a bad fallback leads neither to a decoy nor back
    // to the default.
    EXPECT_EQ(Text(FindLocalizationFile(Str(folder.Path("b")), Str("de"))), own) << text.substr(0, 20);
  }
}

}  // namespace
}  // namespace tovi::services::vantrell
