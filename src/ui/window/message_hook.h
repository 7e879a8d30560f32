// Routes a window's messages to a member function, by subclassing the window and keeping the link in a named window
// property. Hooks of different names stack on one window. Everything here belongs to the window's own thread.
#pragma once

#include <functional>
#include <memory>

#include "foundation/base/win32.h"

namespace tovi::services::ui::window {

struct WindowMessageBinding;

// Destroying a handler detaches it, also from inside its own call: the window keeps the hook's procedure, which from
// then on passes every message to the previous one.
class WindowMessageHandler {
 public:
  using Callable = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous)>;

  explicit WindowMessageHandler(Callable callable);
  WindowMessageHandler(const WindowMessageHandler&) = delete;
  WindowMessageHandler& operator=(const WindowMessageHandler&) = delete;
  ~WindowMessageHandler();

 private:
  friend void InstallWindowMessageHandler(WindowMessageHandler&, HWND, const char*, WNDPROC);
  friend LRESULT MessageHandlerWindowProc(HWND, UINT, WPARAM, LPARAM, const char*);

  WindowMessageBinding* m_binding = nullptr;
  std::shared_ptr<const Callable> m_callable;  // shared with the calls in progress
};

// `procedure` must call MessageHandlerWindowProc with the same `propertyName`. Throws std::runtime_error, leaving the
// window unchanged, when the handler is already installed or the window already has a hook of that name.
void InstallWindowMessageHandler(WindowMessageHandler& handler, HWND window, const char* propertyName,
                                 WNDPROC procedure);

// The body of every hook's window procedure. A handler that throws answers 0.
LRESULT MessageHandlerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* propertyName);

// Answers the procedure that the window had.
WNDPROC ReplaceWindowProc(HWND window, WNDPROC procedure);

}  // namespace tovi::services::ui::window
