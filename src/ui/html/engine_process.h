#pragma once

#include <functional>
#include <string>

#include "foundation/foundation.h"
#include "foundation/system/win32_calls.h"
#include "foundation/thread/thread.h"

namespace tovi::services::ui::html {

// One engine process, with the thread that watches for its end. [UI thread]
class EngineProcess {
 public:
  explicit EngineProcess(const std::string& engineId);
  ~EngineProcess() { End(); }

  // Makes the process, which does not run yet. Logs a failure.
  [[nodiscard]] bool Create(const IVCString* commandLine);
  // Lets it run. `onExit` is called on the watcher's thread if the process ends before End is called.
  void Start(std::function<void()> onExit);
  // Stops the watcher, tells the process to quit and gives it a second to do so. One that cannot be told, or has not
  // even closed its window by then, is terminated.
  void End() noexcept;

  // Whether that process is the engine or was started by it, however indirectly. [any thread, between Create and End]
  bool Includes(DWORD processId) const;
  // Null while the engine has none. The windows of other processes don't count, whatever their class.
  HWND FindMessageWindow();
  // The same, found afresh. [any thread, between Create and End]
  HWND LookUpMessageWindow() const;

 private:
  void EngineExitWatcherThreadProc(const std::function<void()>& onExit) const;
  void StopWatcher();

  const std::string m_windowClass;
  OwnedHandle m_process;
  OwnedHandle m_mainThread;
  OwnedHandle m_family;  // A job, which the engine's child processes join by themselves.
  DWORD m_processId = 0;
  DWORD m_mainThreadId = 0;
  OwnedHandle m_stopWatching;
  VCPtr<IVCThread> m_watcher;
  HWND m_messageWindow = nullptr;  // The last one found, with its process.
  DWORD m_messageWindowProcessId = 0;
};

}  // namespace tovi::services::ui::html
