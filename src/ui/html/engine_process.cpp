/*
 * Runs one engine as a child process, through Create, Start and End in that order. Create leaves
 * it suspended, so that it joins its job before it can start children; Start sets a watcher on it
 * and lets it run; End calls the watcher off, asks the engine to quit and, if need be, terminates
 * it. The job and the process id also serve to tell the engine's message window from others of the
 * same class.
 */
#include "ui/html/engine_process.h"

#include "platform/html_engine.h"

namespace tovi::services::ui::html {
namespace {

// End waits this long at most twice: once after asking, once after terminating.
constexpr DWORD kTimeToEndMs = 1000;

// Null when the system refuses, as Windows 7 does for a host that is itself in a job.
OwnedHandle PutInNewJob(HANDLE process) {
  OwnedHandle job(CreateJobObjectW(nullptr, nullptr));
  // The job only tells who belongs to the engine, and forbids nothing.
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // Children belong to the job by default, which is how Includes knows them; only one that is
  // created to break away leaves it.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  const bool joined = job &&
                      SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits)) &&
                      AssignProcessToJobObject(job.get(), process);
  return joined ? std::move(job) : nullptr;
}

// 0 for a window that does not exist.
DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

}  // namespace

EngineProcess::EngineProcess(const std::string& engineId) : m_windowClass(kEngineMessageWindowClassPrefix + engineId) {}

bool EngineProcess::Create(const IVCString* commandLine) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = commandLine->ToUTF16();
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION created;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                      &created)) {
    VCLog::Error("Error creating ZAVHtmlEngine subprocess");
    return false;
  }
  m_process.reset(created.hProcess);
  m_mainThread.reset(created.hThread);
  m_processId = created.dwProcessId;
  m_mainThreadId = created.dwThreadId;
  // Without a job, Includes knows only the engine's first process.
  m_family = PutInNewJob(m_process.get());
  return true;
}

void EngineProcess::Start(std::function<void()> onExit) {
  // The event must exist before the watcher, which waits on it. It is reset by hand, so it stays
  // set once StopWatcher has set it.
  m_stopWatching.reset(VCWin32::Check(CreateEventW(nullptr, TRUE, FALSE, nullptr), "CreateEvent"));
  m_watcher = Thread::Create([this, onExit = std::move(onExit)] { EngineExitWatcherThreadProc(onExit); });
  ResumeThread(m_mainThread.get());
}

void EngineProcess::EngineExitWatcherThreadProc(const std::function<void()>& onExit) const {
  const HANDLE endings[] = {m_stopWatching.get(), m_process.get()};
  // When both are signalled, the lower index wins, so a stop that has been asked for keeps onExit
  // from being called. onExit runs on this thread and must not call End, which joins it.
  if (WaitForMultipleObjects(std::size(endings), endings, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) onExit();
}

void EngineProcess::End() noexcept {
  if (!m_process) return;
  // Comes first, so that the exit brought about below is not reported through onExit.
  Guarded("EngineProcess::End", [&] { StopWatcher(); });

  VCLog::Info("HtmlExtension::~HtmlExtension: post WM_QUIT to engine...");
  const bool told = PostThreadMessageW(m_mainThreadId, WM_QUIT, 0, 0);
  if (!told) {
    VCLog::Warn("HtmlExtension::~HtmlExtension: failed to post WM_QUIT to engine, thread id %d, errno %d!",
                m_mainThreadId, GetLastError());
  }
  const auto ends = [&] { return WaitForSingleObject(m_process.get(), kTimeToEndMs) == WAIT_OBJECT_0; };
  // An engine that has closed its window is on its way out, and may still be saving the page's data.
  const auto isWindingDown = [&] { return !FindMessageWindow() && m_messageWindowProcessId != 0; };
  // An engine that could not be told is terminated at once. One that was told gets a second; after
  // that it is spared only if its message window was seen earlier and is now gone. If no window
  // was ever found, the process id is still 0 and the engine is terminated.
  if (!told || !(ends() || isWindingDown())) {
    TerminateProcess(m_process.get(), 0);
    ends();
  }

  // Released only now, since the window search above needs the process and the job. Closing the
  // job ends nobody, so a spared engine can finish.
  m_family.reset();
  m_mainThread.reset();
  m_process.reset();
}

void EngineProcess::StopWatcher() {
  if (!m_watcher) return;
  SetEvent(m_stopWatching.get());
  // The thread waits on the event, so the event is closed only after the join.
  m_watcher->Join();
  m_watcher.Reset();
  m_stopWatching.reset();
}

bool EngineProcess::Includes(DWORD processId) const {
  if (processId == m_processId) return true;
  // Id 0, from a window that has just gone, cannot be opened and so belongs to nobody.
  const OwnedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  BOOL isMember = FALSE;
  return m_family && process && IsProcessInJob(process.get(), m_family.get(), &isMember) && isMember;
}

HWND EngineProcess::FindMessageWindow() {
  if (!m_process) return nullptr;
  // Windows reuses window handles, so a remembered one counts only while it still belongs to the
  // same process.
  if (m_messageWindow && ProcessOf(m_messageWindow) == m_messageWindowProcessId) return m_messageWindow;
  m_messageWindow = LookUpMessageWindow();
  // Kept when the window is gone, because End tells by it a closed window from one that never
  // opened.
  if (const DWORD processId = m_messageWindow ? ProcessOf(m_messageWindow) : 0) m_messageWindowProcessId = processId;
  return m_messageWindow;
}

HWND EngineProcess::LookUpMessageWindow() const {
  if (!m_process) return nullptr;
  HWND window = nullptr;
  // Each search goes on behind the last window found, and ends with null when no window of the
  // class is left.
  while ((window = FindWindowExA(nullptr, window, m_windowClass.c_str(), nullptr))) {
    if (Includes(ProcessOf(window))) break;
  }
  return window;
}

}  // namespace tovi::services::ui::html
