#include "core/host/log_file.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "core/host/system_paths.h"
#include "core/service/library.h"
#include "foundation/io/path.h"
#include "foundation/thread/mutex.h"
#include "foundation/util/std_stream_log.h"

namespace tovi {
namespace {

class DelayedFileLogger final : public IVCLog {
 public:
  explicit DelayedFileLogger(const IVCString* name) : m_name(VCPtr<IVCString>::InitClone(name)) {}

  LogLevel GetLevel() const override { return m_level; }
  void SetLevel(LogLevel level) override { m_level = level; }

  void LogV(LogLevel level, const char* format, FormatArguments arguments) override {
    if (level > m_level) return;
    const std::scoped_lock lock(m_mutex);
    if (m_creating) {
      m_heldBack.emplace_back(level, VCString::FormatV(format, arguments));
      return;
    }
    if (!m_file) CreateFileLogger();
    m_file->LogV(level, format, arguments);
  }

 private:
  void CreateFileLogger() {
    m_creating = true;
    const Finally done([&] {
      m_creating = false;
      m_heldBack.clear();
    });
    const PoolScope pool;

    const IVCString* folder = VCString::FromUTF8(GetTempFolderPath());
    VCPath::CreateDirectory(folder);
    m_file = StdStreamLog::New(VCPath::Combine(folder, VCString::Format("ZAV6-%@.log", PlainFileName(m_name))), false);
    // This logger does the filtering, and the header is written at any level.
    m_file->SetLevel(LogLevel::kAll);
    m_file->Logf(LogLevel::kInfo, "Vantrell version : %d.%d.%d.%d", kVersionMajor, kVersionMinor, kVersionMicro,
                 kVersionBuild);
    m_file->Logf(LogLevel::kInfo, "LogLevel : %d", GetLevel());
    for (const auto& [level, text] : std::exchange(m_heldBack, {})) m_file->LogObject(level, text);
  }

  const VCPtr<IVCString> m_name;
  std::atomic<LogLevel> m_level = LogLevel::kError;

  // Recursive, because creating the file can itself log. Those lines are held back until there is a file.
  RecursiveMutex m_mutex;
  VCPtr<IVCLog> m_file;
  bool m_creating = false;
  std::vector<std::pair<LogLevel, VCPtr<IVCString>>> m_heldBack;
};

}  // namespace

VCPtr<IVCLog> GetDelayedFileLogger(const IVCString* name) { return Make<DelayedFileLogger>(name); }

}  // namespace tovi
