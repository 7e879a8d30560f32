#pragma once

#include <atomic>

#include "foundation/base/ptr.h"
#include "foundation/util/format.h"

namespace dovirederuro {
namespace util {

// A message is written when its level is at most the log's.
enum class LogLevel { kOff = -1, kFatal, kError, kWarn, kInfo, kDebug, kTrace, kAll };

// Any thread may write to a log. A failure to write is thrown to the caller.
class IVCLog : public IVCType {
 public:
  virtual LogLevel GetLevel() const = 0;
  virtual void SetLevel(LogLevel level) = 0;
  virtual void LogV(LogLevel level, const char* format, FormatArguments arguments) = 0;

  void Logf(LogLevel level, const char* format, const auto&... arguments) { LogV(level, format, {arguments...}); }
  void LogObject(LogLevel level, const IVCType* object) { Logf(level, "%@", object); }
};

class NullLog final : public IVCLog {
 public:
  static IVCLog* Instance();

  LogLevel GetLevel() const override { return LogLevel::kOff; }
  void SetLevel(LogLevel) override {}
  void LogV(LogLevel, const char*, FormatArguments) override {}
};

// The process log, for any thread. Writing to it never throws and leaves the thread's last error as it is.
namespace VCLog {

VCPtr<IVCLog> GetLog();
// Threads that are writing to the previous log finish their lines there. Null throws VCNullPtr.
void SetLog(IVCLog* log);
// The static log that serves until SetLog is called: standard error, at INFO.
IVCLog* CreateDefaultLog();

// "FATAL", "ERROR" and so on; empty for a value that is no level.
const char* LevelName(LogLevel level);
// For skipping work that only a log line needs. Texts and objects need none: hand them as they are, and they are
// formatted only for a line that is written.
bool IsEnabled(LogLevel level) noexcept;

void LogV(LogLevel level, const char* format, FormatArguments arguments) noexcept;
void Log(LogLevel level, const char* format, const auto&... arguments) noexcept { LogV(level, format, {arguments...}); }
inline void LogObject(LogLevel level, const IVCType* object) noexcept { Log(level, "%@", object); }

void Fatal(const char* format, const auto&... arguments) noexcept { Log(LogLevel::kFatal, format, arguments...); }
void Error(const char* format, const auto&... arguments) noexcept { Log(LogLevel::kError, format, arguments...); }
void Warn(const char* format, const auto&... arguments) noexcept { Log(LogLevel::kWarn, format, arguments...); }
void Info(const char* format, const auto&... arguments) noexcept { Log(LogLevel::kInfo, format, arguments...); }
void Debug(const char* format, const auto&... arguments) noexcept { Log(LogLevel::kDebug, format, arguments...); }

}  // namespace VCLog
}  // namespace util

namespace impl {

// A log that keeps its level, INFO at first.
class AbstractLog : public util::IVCLog {
 public:
  util::LogLevel GetLevel() const override { return m_level; }
  void SetLevel(util::LogLevel level) override { m_level = level; }
  void Describe(data::IVCStringAppender& out) const override;

 private:
  std::atomic<util::LogLevel> m_level = util::LogLevel::kInfo;
};

}  // namespace impl
}  // namespace dovirederuro
