#include "ui/rpc/identity_thread.h"

#include <mutex>
#include <optional>

#include "core/events/owned_window.h"
#include "foundation/system/win32_calls.h"
#include "foundation/thread/monitor.h"
#include "foundation/thread/mutex.h"
#include "foundation/thread/thread.h"
#include "ui/rpc/message_window.h"

// After windows.h, which the headers above bring without its macros.
#include <objbase.h>

namespace tovi::services::ui::html {
namespace {

constexpr UINT kRunIdentityCommandMessage = WM_USER + 1002;
constexpr double kTimeToStopSeconds = 1.5;
// A thread that ends other than through its stop, as a command may make it, tells nobody.
constexpr double kLookAgainSeconds = 0.1;

// One life of the thread. Its monitor guards its own state and that of its requests, and announces every change.
class CallThread final : public IVCType {
 public:
  bool Start();
  void Stop();
  bool Run(ICommand& command);
  // Also when it has ended by itself.
  bool HasEnded() const {
    return m_state == State::kEnded || (m_handle && WaitForSingleObject(m_handle.get(), 0) != WAIT_TIMEOUT);
  }

 private:
  enum class State { kStarting, kRunning, kEnded };
  class Call;

  void OlkCallThreadProc();
  static bool CreateOlkMessageWindow(OwnedWindow& window);
  static LRESULT CALLBACK OlkMessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void Change(const auto& change) {
    VCSynchronized lock(this);
    change();
    lock.NotifyAll();
  }

  void WaitUntil(const auto& condition) {
    VCSynchronized lock(this);
    while (!condition()) lock.WaitFor(kLookAgainSeconds);
  }

  VCPtr<IVCThread> m_thread;
  OwnedHandle m_handle;  // The thread's own, from before it runs commands.
  std::atomic<State> m_state = State::kStarting;
  std::atomic<HWND> m_window = nullptr;  // Null unless it takes commands.
};

class CallThread::Call final : public IVCType {
 public:
  Call(CallThread* owner, ICommand* command) : m_owner(owner), m_command(command) {}
  ~Call() override { ReleaseCommand(std::move(m_command)); }

  void Run() {
    const bool hasRun = GuardedInPool("OlkMessageWindowProc", [&] { m_command->Execute(); });
    m_owner->Change([&] { m_outcome = hasRun; });
  }

  bool Await() {
    bool hasRun = false;
    m_owner->WaitUntil([&] {
      hasRun = m_outcome.value_or(false);
      return m_outcome || m_owner->HasEnded();
    });
    return hasRun;
  }

 private:
  const VCPtr<CallThread> m_owner;
  VCPtr<ICommand> m_command;
  std::optional<bool> m_outcome;
};

bool CallThread::Start() {
  try {
    const PoolScope pool;
    m_thread = Thread::Create([self = VCPtr(this)] { self->OlkCallThreadProc(); });
  } catch (...) {
    VCLog::Error("Error creating OLKCallThread thread");
    return false;
  }
  WaitUntil([&] { return m_state != State::kStarting; });
  if (m_state == State::kRunning) return true;
  Stop();
  return false;
}

void CallThread::Stop() {
  // When the post fails the queue is full, and the loop looks at m_window after its next message anyway.
  if (const HWND window = m_window.exchange(nullptr)) PostMessageW(window, WM_QUIT, 0, 0);
  if (m_thread->JoinFor(kTimeToStopSeconds) != WAIT_OBJECT_0)
    VCLog::Warn("OLKCallThread is still busy, and is left to end by itself");
  m_thread.Reset();
  Change([&] { m_state = State::kEnded; });
}

bool CallThread::Run(ICommand& command) {
  const auto call = Make<Call>(this, &command);
  return PostRequest(m_window, kRunIdentityCommandMessage, [call] { call->Run(); }) && call->Await();
}

void CallThread::OlkCallThreadProc() {
  const Finally end([&] {
    m_window = nullptr;
    Change([&] { m_state = State::kEnded; });
  });

  if (const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(result))
    return VCLog::Error("Error initializing COM for OLKCallThread: %x", result);
  const Finally uninitialize(CoUninitialize);

  OwnedWindow window;
  if (!CreateOlkMessageWindow(window)) return;
  HANDLE handle = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &handle, SYNCHRONIZE, FALSE, 0))
    return VCLog::Error("Error creating OLKCallThread thread");
  m_handle.reset(handle);
  m_window = window.get();
  Change([&] { m_state = State::kRunning; });

  // Only the library's stop ends it: a WM_QUIT that any other process can post is passed over.
  for (MSG message; m_window;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got < 0) break;
    if (got == 0) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool CallThread::CreateOlkMessageWindow(OwnedWindow& window) {
  if (window.Create({.className = L"OLK_MESSAGE_WINDOW", .procedure = OlkMessageWindowProc})) return true;
  VCLog::Error("Error creating the message window of OLKCallThread: %d", GetLastError());
  return false;
}

LRESULT CALLBACK CallThread::OlkMessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunIdentityCommandMessage) return HiddenWindowDefault(window, message, wParam, lParam);
  if (auto request = TakeRequest(window, message, lParam)) (*request)();
  return 0;
}

// The UI thread starts and stops the thread. A thread that has ended by itself in between is made again by the next
// that needs it. Both under the lock.
VCPtr<CallThread> g_olkCallThread;
Mutex g_olkCallThreadLock;

// Under the lock.
bool EnsureOlkCallThread() {
  if (g_olkCallThread && !g_olkCallThread->HasEnded()) return true;
  if (g_olkCallThread) std::exchange(g_olkCallThread, nullptr)->Stop();
  auto thread = Make<CallThread>();
  if (!thread->Start()) return false;
  g_olkCallThread = std::move(thread);
  return true;
}

}  // namespace

bool StartOlkCallThread() {
  const std::scoped_lock lock(g_olkCallThreadLock);
  return EnsureOlkCallThread();
}

void StopOlkCallThread() {
  std::unique_lock lock(g_olkCallThreadLock);
  const VCPtr<CallThread> thread = std::move(g_olkCallThread);
  lock.unlock();
  if (thread) thread->Stop();
}

bool RunOnOlkCallThread(ICommand& command) {
  std::unique_lock lock(g_olkCallThreadLock);
  if (!g_olkCallThread || !EnsureOlkCallThread()) return false;
  const VCPtr<CallThread> thread = g_olkCallThread;
  lock.unlock();
  return thread->Run(command);
}

}  // namespace tovi::services::ui::html
