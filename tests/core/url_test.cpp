/*
 * Checks the conversion of Windows paths to file URLs, and what a default browser receives when
 * LaunchBrowser starts it. The Browser tests set a command through DefaultBrowser, launch a URL
 * and compare the arguments recorded by the started program. LaunchBrowser answers 1 when it
 * started the browser and 2 when it did not.
 */
#include "core/host/url.h"

#include "support/default_browser.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;

using FileUrl = PooledTest;

TEST_F(FileUrl, EncodesEverySegmentButTheDrive) {
  const CapturedLog log;
  // Backslashes become slashes, "a/.." is resolved away, and the rest is percent-encoded as UTF-8
  // bytes, so "ä" gives %c3%a4. The colon of the drive stays as it is.
  for (const auto& [path, url] : {std::pair(R"(D:\x)", "file:///D:/x"),
                                  {R"(C:\Program Files\a b\x.html)", "file:///C:/Program%20Files/a%20b/x.html"},
                                  {R"(C:/a/../ä#?%/)", "file:///C:/%c3%a4%23%3f%25/"},
                                  {R"(\\server\share\x)", "file://///server/share/x"}})
    EXPECT_EQ(Text(ChangePathToURL(Str(path))), url);
  EXPECT_THAT(log.Lines(), ElementsAre("WARN ChangePathToURL contains invalid start segment : "));
  EXPECT_THROW(ChangePathToURL(nullptr), VCNullPtr);
}

struct Browser : PooledTest {
  CapturedLog m_log;
  DefaultBrowser m_browser;
};

TEST_F(Browser, GetsTheUrlAsExactlyOneArgument) {
  // C0 A2 and C0 A0 are overlong forms of a quote and a blank, and so neither.
  const std::string url = "https://a.test/ä b\" --evil\xC0\xA2\xC0\xA0--worse\t\\x\\\\";
  // A blank, quote or tab could split or end the argument, so each is encoded. The last two
  // backslashes are encoded as well, because before a closing quote they would escape it; the one
  // before "x" can stay. Each of the four invalid bytes becomes one U+FFFD.
  const std::string argument = "https://a.test/ä%20b%22%20--evil\uFFFD\uFFFD\uFFFD\uFFFD--worse%09\\x%5C%5C";
  // Only the first %1 is replaced, and a command without one gets the URL appended.
  for (const auto& [arguments, expected] : {std::pair(L" \"%1\" -z", "[" + argument + "][-z]"),
                                            {L" -url=%1 %1", "[-url=" + argument + "][%1]"},
                                            {L"", "[" + argument + "]"}}) {
    m_browser.Record(arguments);
    ASSERT_EQ(LaunchBrowser(url), 1);
    EXPECT_EQ(m_browser.TakeArguments(), expected);
  }
}

TEST_F(Browser, IsNotStartedWithoutAScheme) {
  m_browser.Record();
  // A colon alone does not make a scheme: a single letter is taken for a drive, and a leading
  // dash, digit or blank is refused.
  for (const char* url : {"", "example.test", "--option=a:b", "-x:y", ":", "C:\\file.html", "1a:b", " https://a.test"})
    EXPECT_EQ(LaunchBrowser(url), 2) << url;
}

TEST_F(Browser, FailsWithoutAWorkingCommand) {
  EXPECT_EQ(LaunchBrowser("https://a.test"), 2);
  for (const std::wstring& command : {std::wstring(L"no_such_browser.exe %1"), std::wstring(2000, L'x'), {}}) {
    m_browser.SetCommand(command);
    EXPECT_EQ(LaunchBrowser("https://a.test"), 2);
  }
  // Four launches fail, but just one of them writes this warning.
  EXPECT_THAT(m_log.Lines(), ElementsAre("WARN LaunchBrowser failed: Empty default browser executable in registery"));
}

}  // namespace
}  // namespace tovi
