#include "core/host/log_file.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "core/host/request_limits.h"
#include "foundation/base/win32.h"
#include "support/foundation_support.h"
#include "support/message_loop.h"
#include "support/private_profile.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Ge;
using testing::StartsWith;

constexpr char kFile[] = "temp/ZAV6-Host.log";
constexpr char kVersionLine[] = "INFO  Vantrell version : 6.1.0.140";
constexpr char kLevelLine[] = "INFO  LogLevel : 1";

// Runs another process that writes `text` into the log of the same name, and answers its id.
DWORD RunSecondHost(const std::string& text) {
  std::wstring command =
      L'"' + (std::filesystem::path(VANTRELL_BINARY_DIR) / "bin/second_log.exe").make_preferred().wstring() +
      L"\" Host " + std::wstring(text.begin(), text.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, false, 0, nullptr, nullptr, &startup, &started))
    return 0;
  const std::shared_ptr<void> process(started.hProcess, CloseHandle), thread(started.hThread, CloseHandle);
  DWORD exitCode = 1;
  WaitForSingleObject(process.get(), kPatience.count());
  GetExitCodeProcess(process.get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
  return started.dwProcessId;
}

struct LogFile : PooledTest {
  void SetUp() override { VCLog::SetLog(GetDelayedFileLogger(Str("Host")).get()); }

  // Closes the log, and answers its lines without their times.
  std::vector<std::string> Lines(const char* file = kFile) {
    VCLog::SetLog(NullLog::Instance());
    const std::string content = m_profile.folder.Read(file);
    EXPECT_THAT(content, StartsWith("\xEF\xBB\xBF"));
    std::vector<std::string> lines;
    std::istringstream stream(content);
    for (std::string line; std::getline(stream, line);) {
      const size_t start = line.find(" : ") + 3;
      lines.push_back(line.substr(start, line.find('\r') - start));
    }
    return lines;
  }

  PrivateProfile m_profile;
  CapturedLog m_restoresTheLog;
};

TEST_F(LogFile, AppearsWithTheFirstLineThatPassesTheLevel) {
  VCLog::Warn("dropped");
  VCLog::GetLog()->SetLevel(LogLevel::kOff);
  VCLog::Fatal("dropped");
  EXPECT_FALSE(m_profile.folder.Exists(kFile));

  VCLog::GetLog()->SetLevel(LogLevel::kError);
  VCLog::Error("first");
  VCLog::Info("dropped");
  VCLog::GetLog()->SetLevel(LogLevel::kDebug);
  VCLog::Debug("second");
  EXPECT_THAT(Lines(), ElementsAre(kVersionLine, "INFO  LogLevel : 1", "ERROR first", "DEBUG second"));
}

TEST_F(LogFile, StartsAfreshWithEachNewLogger) {
  VCLog::Error("old");
  SetUp();
  VCLog::Error("new");
  EXPECT_THAT(Lines(), ElementsAre(kVersionLine, "INFO  LogLevel : 1", "ERROR new"));
}

TEST_F(LogFile, KeepsALineThatItsOwnCreationLogs) {
  const ScopedVariable missingFolder(L"TMP", m_profile.folder.WidePath("not yet"));
  VCLog::Error("first");
  EXPECT_THAT(Lines("not yet/ZAV6-Host.log"),
              ElementsAre(kVersionLine, "INFO  LogLevel : 1", StartsWith("ERROR GetTempFolderPath::Error occured"),
                          "ERROR first"));
}

TEST_F(LogFile, IsTriedAgainAfterAFailure) {
  m_profile.folder.MakeFolder(kFile);
  EXPECT_THROW(VCLog::GetLog()->Logf(LogLevel::kError, "lost"), VCException);
  ASSERT_TRUE(RemoveDirectoryW(m_profile.folder.WidePath(kFile).c_str()));
  VCLog::Error("second");
  EXPECT_EQ(Lines().back(), "ERROR second");
}

TEST_F(LogFile, IsCreatedOnceWhenThreadsWithoutPoolsRaceForIt) {
  std::vector<std::jthread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([] { VCLog::Error("line"); });
  threads.clear();
  EXPECT_THAT(Lines(),
              ElementsAre(kVersionLine, "INFO  LogLevel : 1", "ERROR line", "ERROR line", "ERROR line", "ERROR line"));
}

TEST_F(LogFile, CutsEachTextFromOutsideAtAFixedLengthAndMarksTheCut) {
  constexpr size_t kKept = limits::kLoggedTextUnits;
  const auto repeated = [](const std::string& text, size_t count) {
    std::string all;
    for (size_t i = 0; i < count; ++i) all += text;
    return all;
  };
  const std::string whole(kKept, 'a'), longer = whole + "b";
  const std::string pairAtTheEdge = std::string(kKept - 1, 'a') + "\xF0\x9F\x98\x80";  // U+1F600 is two units

  VCLog::Error("%s|", whole);
  VCLog::Error("%s|%S|", longer, std::wstring(4096, L'w'));
  VCLog::Error("%@ and more", Str(longer.c_str()));
  VCLog::Error("%s|%s|", repeated("\xC3\xA9", 4 * kKept), pairAtTheEdge);
  EXPECT_THAT(Lines(), ElementsAre(kVersionLine, kLevelLine, "ERROR " + whole + "|",
                                   "ERROR " + whole + "...(cut)|" + std::string(kKept, 'w') + "...(cut)|",
                                   "ERROR " + whole + "...(cut) and more",
                                   "ERROR " + repeated("\xC3\xA9", kKept) + "...(cut)|" + std::string(kKept - 1, 'a') +
                                       "...(cut)|"));
}

TEST_F(LogFile, StartsOverWhenFullAndKeepsTheFullOneBesideIt) {
  // The format is the library's own and never cut, so that a few lines fill the file.
  const auto line = [](int number) { return std::to_string(number) + ' ' + std::string(1 << 20, 'x'); };
  constexpr int kPerFile = limits::kLogFileBytes / (1 << 20);
  for (int number = 1; number <= 2 * kPerFile + 1; ++number) VCLog::Error(line(number).c_str());

  const auto heads = [&](const char* file) {
    std::vector<std::string> heads;
    for (const std::string& text : Lines(file)) heads.push_back(text.substr(0, 40));
    return heads;
  };
  EXPECT_THAT(m_profile.folder.Read("temp/ZAV6-Host.old.log").size(), Ge(size_t{limits::kLogFileBytes}));
  const std::vector<std::string> previous = heads("temp/ZAV6-Host.old.log");
  ASSERT_EQ(previous.size(), kPerFile + 2);
  EXPECT_THAT(std::vector(previous.begin(), previous.begin() + 3),
              ElementsAre(kVersionLine, kLevelLine, StartsWith("ERROR " + std::to_string(kPerFile + 1) + " x")));
  EXPECT_THAT(heads(kFile),
              ElementsAre(kVersionLine, kLevelLine, StartsWith("ERROR " + std::to_string(2 * kPerFile + 1) + " x")));
}

TEST_F(LogFile, OfAnotherProcessIsLeftWholeWhileItWrites) {
  VCLog::Error("first");
  const DWORD second = RunSecondHost("second");
  VCLog::Error("third");
  EXPECT_THAT(Lines(), ElementsAre(kVersionLine, kLevelLine, "ERROR first", "ERROR third"));
  EXPECT_THAT(Lines(("temp/ZAV6-Host-" + std::to_string(second) + ".log").c_str()),
              ElementsAre(kVersionLine, kLevelLine, "ERROR second"));

  // Once it has ended, the next host starts the file afresh.
  RunSecondHost("fourth");
  EXPECT_THAT(Lines(), ElementsAre(kVersionLine, kLevelLine, "ERROR fourth"));
}

}  // namespace
}  // namespace tovi
