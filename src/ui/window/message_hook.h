// Routes a window's messages to a function, through comctl32's chain of subclasses: hooks of this library and of anyone
// else, the host included, stack on one window and come off in any order. Everything here belongs to the window's own
// thread.
#pragma once

#include <functional>
#include <memory>

#include "foundation/base/win32.h"
#include "ui/window/destruction_watch.h"

namespace tovi::services::ui::window {

class WindowMessageHandler {
 public:
  // Passes a message on with DefSubclassProc, or answers it alone.
  using Callable = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

  explicit WindowMessageHandler(Callable callable);
  WindowMessageHandler(const WindowMessageHandler&) = delete;
  WindowMessageHandler& operator=(const WindowMessageHandler&) = delete;
  // Detaches the handler.
  ~WindowMessageHandler();

  // A window has at most one hook of each `kind`: a static text, known by its address, which also names the hook in the
  // log. Throws std::runtime_error, leaving the window unchanged, when the handler is already attached or the window
  // already has a hook of that kind. A handler that throws answers 0.
  void Attach(HWND window, const char* kind);
  // Takes the hook off the window, also from inside its own call; the window's destruction does so too. A WM_DESTROY or
  // WM_NCDESTROY that is no part of a real destruction goes past the handler, which never sees it.
  void Detach();

  static bool IsAttached(HWND window, const char* kind);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR kind,
                                    DWORD_PTR handler);

  HWND m_window = nullptr;
  const char* m_kind = nullptr;
  std::unique_ptr<DestructionWatch> m_destruction;
  std::shared_ptr<const Callable> m_callable;  // shared with the calls in progress
};

}  // namespace tovi::services::ui::window
