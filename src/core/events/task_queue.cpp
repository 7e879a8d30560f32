#include "core/events/task_queue.h"

#include "core/events/owned_window.h"

namespace tovi::internal {
namespace {

std::atomic<UINT> s_asyncMessageId = 0;

LRESULT CALLBACK DummyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != s_asyncMessageId) return HiddenWindowDefault(window, message, wParam, lParam);
  try {
    const PoolScope pool;
    if (auto request = TakeRequest(window, message, lParam)) (*request)();
  } catch (const IVCException& exception) {
    VCLog::Error("Received Exception in DummyWndProc: %@", exception);
  } catch (...) {
    VCLog::Error("Received Exception in DummyWndProc");
  }
  return 0;
}

class AsyncEventManager final : public IAsyncEventManager {
 public:
  void Activate(IServiceContext*) override { SetupEventHandler(); }
  void Deactivate(IServiceContext*) override { DisposeEventHandler(); }

  bool PostTask(VCPtr<ITask> task) override {
    for (bool remade = false;; remade = true) {
      const HWND window = m_window.get();
      if (!window) {
        VCLog::Warn("AsyncEventManager::PostTask could not post message because dummy window handle is null");
        return false;
      }
      bool posted = false;
      Guarded("AsyncEventManager::PostTask",
              [&] { posted = PostRequest(window, s_asyncMessageId, [task] { task->Run(); }); });
      if (posted || remade || !RemakeLostWindow()) return posted;
    }
  }

 private:
  void SetupEventHandler() {
    s_asyncMessageId = RegisterWindowMessageW(L"VantrellAsyncMessage");
    const WindowOptions options = {.className = L"VantrellDummyWindowClass",
                                   .procedure = DummyWndProc,
                                   .classStyle = CS_HREDRAW | CS_VREDRAW,
                                   .title = L"VantrellDummyWindow",
                                   .style = WS_OVERLAPPEDWINDOW,
                                   .x = CW_USEDEFAULT,
                                   .width = CW_USEDEFAULT,
                                   .parent = nullptr};
    m_threadId = GetCurrentThreadId();
    if (!s_asyncMessageId || !m_window.Create(options))
      VCLog::Warn("couldnot create a window in AsyncEventManager::SetupEventHandler, GetLastError=%d", GetLastError());
  }

  // The host's own code may destroy every window of its thread. True when the window was lost and is made again.
  bool RemakeLostWindow() {
    if (GetCurrentThreadId() != m_threadId || !m_window.IsLost()) return false;
    m_window.Destroy();
    SetupEventHandler();
    return true;
  }

  void DisposeEventHandler() {
    const OwnedWindow::Errors errors = m_window.Destroy();
    if (errors.destroyWindow)
      VCLog::Warn("couldn't destroy dummy window in AsyncEventManager::DisposeEventHandler GetLastError=%d",
                  errors.destroyWindow);
    if (errors.unregisterClass)
      VCLog::Warn("couldn't unregister window class in AsyncEventManager::DisposeEventHandler GetLastError=%d",
                  errors.unregisterClass);
  }

  OwnedWindow m_window;
  // The thread that owns the window, which alone may make it again.
  std::atomic<DWORD> m_threadId = 0;
};

}  // namespace

VCPtr<IAsyncEventManager> CreateAsyncEventManager() { return Make<AsyncEventManager>(); }

}  // namespace tovi::internal
