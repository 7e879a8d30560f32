#include "core/host/log_file.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "core/host/request_limits.h"
#include "core/host/system_paths.h"
#include "core/service/library.h"
#include "foundation/io/channel.h"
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
    if (m_channel->Size() >= limits::kLogFileBytes) StartOver();
  }

 private:
  void CreateFileLogger() {
    m_creating = true;
    const Finally done([&] {
      m_creating = false;
      m_heldBack.clear();
    });
    const PoolScope pool;

    if (!m_stem) {
      const IVCString* folder = VCString::FromUTF8(GetTempFolderPath());
      VCPath::CreateDirectory(folder);
      m_stem = VCPath::Combine(folder, VCString::Format("ZAV6-%@", PlainFileName(m_name)));
    }
    m_channel = OpenFile();
    m_file = StdStreamLog::New(m_channel.get(), limits::kLoggedTextUnits);
    // This logger does the filtering, and the header is written at any level.
    m_file->SetLevel(LogLevel::kAll);
    m_file->Logf(LogLevel::kInfo, "Vantrell version : %d.%d.%d.%d", kVersionMajor, kVersionMinor, kVersionMicro,
                 kVersionBuild);
    m_file->Logf(LogLevel::kInfo, "LogLevel : %d", GetLevel());
    for (const auto& [level, text] : std::exchange(m_heldBack, {})) m_file->LogObject(level, text);
  }

  // A file that another logger writes, of this process or another, is left whole: this one writes a file of its own.
  IVCFileChannel* OpenFile() {
    using enum Win32FileChannel::Mode;
    const auto open = [&] {
      return Win32FileChannel::Open(FileName(""), kWrite | kAppend | kCreate | kTruncate | kWriteThrough | kSoleWriter);
    };
    try {
      return open();
    } catch (const VCSysError& error) {
      if (error.GetCode() != ERROR_SHARING_VIOLATION) throw;
    }
    m_stem = VCString::Format("%@-%u", m_stem, GetCurrentProcessId());
    return open();
  }

  // The next line begins a new file, and the full one is kept as the previous one.
  void StartOver() {
    // At once, not with the caller's pool, so that the file is closed before it is moved.
    m_file.Reset();
    m_channel.Reset();
    // When it cannot be kept, it is truncated all the same.
    MoveFileExW(FileName("")->UTF16(), FileName(".old")->UTF16(), MOVEFILE_REPLACE_EXISTING);
  }

  IVCString* FileName(const char* suffix) const { return VCString::Format("%@%s.log", m_stem, suffix); }

  const VCPtr<IVCString> m_name;
  std::atomic<LogLevel> m_level = LogLevel::kError;

  // Recursive, because creating the file can itself log. Those lines are held back until there is a file.
  RecursiveMutex m_mutex;
  VCPtr<IVCString> m_stem;  // The path of the file without ".log".
  VCPtr<IVCFileChannel> m_channel;
  VCPtr<IVCLog> m_file;
  bool m_creating = false;
  std::vector<std::pair<LogLevel, VCPtr<IVCString>>> m_heldBack;
};

}  // namespace

VCPtr<IVCLog> GetDelayedFileLogger(const IVCString* name) { return Make<DelayedFileLogger>(name); }

}  // namespace tovi
