#include "foundation/util/log.h"

#include "foundation/base/exception.h"
#include "foundation/base/owned.h"
#include "foundation/base/win32.h"

namespace dovirederuro {
namespace util {

IVCLog* NullLog::Instance() {
  static base::Static<NullLog> s_instance;
  return s_instance.get();
}

namespace VCLog {
namespace {

std::atomic<IVCLog*> s_log = nullptr;
// The threads between reading s_log and retaining it. They never wait, so logging is safe even at process exit, when
// a lock might belong to a thread that no longer exists.
std::atomic<int> s_readers = 0;

// A log that is still set when the library is unloaded would keep its file open.
const Finally s_releaseAtUnload([] {
  const IVCLog* log = s_log.exchange(NullLog::Instance());
  if (s_readers == 0) IVCType::Release(log);
});

// The level of the log that is set, read without a reference to it.
LogLevel CurrentLevel() {
  ++s_readers;
  const Finally leave([] { --s_readers; });
  const IVCLog* log = s_log.load();
  return (log ? log : CreateDefaultLog())->GetLevel();
}

}  // namespace

VCPtr<IVCLog> GetLog() {
  ++s_readers;
  VCPtr<IVCLog> log = s_log.load();
  --s_readers;
  if (!log) return CreateDefaultLog();
  return log;
}

void SetLog(IVCLog* log) {
  const auto previous = VCPtr<IVCLog>::Adopt(s_log.exchange(IVCType::Retain(base::NotNull(log))));
  while (s_readers != 0) SwitchToThread();
}

const char* LevelName(LogLevel level) {
  static constexpr const char* kNames[] = {"OFF", "FATAL", "ERROR", "WARN", "INFO", "DEBUG", "TRACE", "ALL"};
  if (level < LogLevel::kOff || level > LogLevel::kAll) return "";
  return kNames[static_cast<int>(level) + 1];
}

bool IsEnabled(LogLevel level) noexcept {
  try {
    return level <= CurrentLevel();
  } catch (...) {
    return false;
  }
}

void LogV(LogLevel level, const char* format, FormatArguments arguments) noexcept {
  const DWORD lastError = GetLastError();
  try {
    // A line that is not written costs neither a reference to the log nor any formatting.
    if (IsEnabled(level)) GetLog()->LogV(level, format, arguments);
  } catch (...) {
    // A line that cannot be written must not break the operation that it is about.
  }
  SetLastError(lastError);
}

}  // namespace VCLog
}  // namespace util

void impl::AbstractLog::Describe(data::IVCStringAppender& out) const {
  IVCType::Describe(out);
  util::VCFormat::Format(out, " { level = %s }", util::VCLog::LevelName(GetLevel()));
}

}  // namespace dovirederuro
