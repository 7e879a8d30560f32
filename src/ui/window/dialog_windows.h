// The two kinds of dialog. Both are frames owned by the host's main window, and both work without one.
#pragma once

#include <optional>

#include "ui/window/message_hook.h"
#include "ui/window/native_window.h"

namespace tovi::services::ui::window {

// Disables its owner from its activation until it is hidden or closed. While several are up, the owner stays disabled
// until the last of them is hidden or closed.
class ModalNativeWindow final : public NativeWindow {
 public:
  using NativeWindow::NativeWindow;
  ~ModalNativeWindow() override;

  bool Create(const WindowDescriptor& descriptor) override;
  void SetContentWindow(HWND content) override;
  void CloseWindow() override;
  void SetVisible(bool visible) override;
  DWORD GetWindowStyle(bool resizable) const override;
  DWORD GetExtendedWindowStyle() const override { return WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE; }

 private:
  void TakeInputFrom(HWND owner) const;
  // Gives the input to the modal frame of `owner` that took it last before this one, or else back to `owner`.
  void GiveInputBackTo(HWND owner) const;
  LRESULT HandleModalFrameEvent(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT HandleModalContentEvent(HWND content, UINT message, WPARAM wParam, LPARAM lParam);

  std::optional<WindowMessageHandler> m_frameHandler;
  std::optional<WindowMessageHandler> m_contentHandler;
  const HWND m_owner = GetOwnerWindow();
};

// Leaves its owner enabled and lets it see the keys that are typed in the frame.
class ModelessNativeWindow final : public NativeWindow {
 public:
  using NativeWindow::NativeWindow;

  bool Create(const WindowDescriptor& descriptor) override;
  void CloseWindow() override;
  DWORD GetWindowStyle(bool resizable) const override;
  DWORD GetExtendedWindowStyle() const override { return WS_EX_TOOLWINDOW; }

 private:
  LRESULT HandleModelessWindowEvent(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

  std::optional<WindowMessageHandler> m_frameHandler;
  const HWND m_owner = GetOwnerWindow();
};

}  // namespace tovi::services::ui::window
