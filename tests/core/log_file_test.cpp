#include "core/host/log_file.h"

#include <sstream>
#include <thread>

#include "foundation/base/win32.h"
#include "support/foundation_support.h"
#include "support/private_profile.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::StartsWith;

constexpr char kFile[] = "temp/ZAV6-Host.log";
constexpr char kVersionLine[] = "INFO  Vantrell version : 6.1.0.140";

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

}  // namespace
}  // namespace tovi
