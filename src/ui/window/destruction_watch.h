// Tells a window's real destruction from a destroy message. Any process may send or post WM_DESTROY and WM_NCDESTROY
// to a window, and nothing in the message itself shows that the system sent it: only the start of the destruction,
// which the system announces to the thread's CBT hook, does.
#pragma once

#include "foundation/base/win32.h"

namespace tovi::services::ui::window {

// Watches one window of the calling thread, which must be the window's own. [that thread]
class DestructionWatch {
 public:
  explicit DestructionWatch(HWND window);
  DestructionWatch(const DestructionWatch&) = delete;
  DestructionWatch& operator=(const DestructionWatch&) = delete;
  ~DestructionWatch();

  // True for WM_DESTROY and WM_NCDESTROY, unless the destruction has begun: DestroyWindow has been called for the
  // window or for a window that it lies within, or for its owner, whose destruction destroys the windows that it owns
  // one by one. Without a hook, which the system may refuse, every one is believed.
  bool IsForged(UINT message) const;

 private:
  static LRESULT CALLBACK OnCbtEvent(int code, WPARAM wParam, LPARAM lParam);

  const HWND m_window;
  bool m_begun = false;
};

}  // namespace tovi::services::ui::window
