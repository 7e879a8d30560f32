#include <functional>
#include <future>
#include <thread>

#include "foundation/base/win32.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;

// Runs an action for each line.
struct ActionLog : dovirederuro::impl::AbstractLog {
  explicit ActionLog(std::function<void()> action) : m_action(std::move(action)) {}
  void LogV(LogLevel, const char*, FormatArguments) override { m_action(); }

  std::function<void()> m_action;
};

TEST(ProcessLog, OutlivesItsReplacementWhileAThreadIsWriting) {
  CapturedLog restore;
  std::promise<void> writing, replaced;
  auto alive = std::make_shared<int>();
  const std::weak_ptr<int> observer = alive;
  VCLog::SetLog(Make<ActionLog>([&, alive = std::move(alive)] {
                  writing.set_value();
                  replaced.get_future().wait();
                }).get());

  std::jthread writer([] { VCLog::Info("line"); });
  writing.get_future().wait();
  VCLog::SetLog(NullLog::Instance());
  EXPECT_FALSE(observer.expired());
  replaced.set_value();
  writer.join();
  EXPECT_TRUE(observer.expired());
}

TEST(ProcessLog, AFailingLineLeavesTheCallerUndisturbed) {
  CapturedLog restore;
  VCLog::SetLog(Make<ActionLog>([] {
                  SetLastError(ERROR_DISK_FULL);
                  VCException::Throw("no room");
                }).get());

  SetLastError(ERROR_ACCESS_DENIED);
  VCLog::Error("line");
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
}

TEST(ProcessLog, StaysWhenNullIsSet) {
  CapturedLog log;
  EXPECT_THAT([] { VCLog::SetLog(nullptr); }, Raises<VCNullPtr>());
  VCLog::LogObject(LogLevel::kTrace, Bool::True());
  EXPECT_THAT(log.Lines(), testing::ElementsAre("TRACE true"));
}

}  // namespace
}  // namespace tovi
