#pragma once

#include <optional>

#include "core/events/owned_window.h"
#include "ui/window/i_native_window.h"

namespace tovi::services::ui::window {

// A top-level frame of the library's own, and the base of every kind of window.
//
// Showing, hiding and activating a window runs the host's code, which may unload the panel and so delete this object.
// In the whole family, an operation therefore reads no member after such a step.
class NativeWindow : public INativeWindow {
 public:
  explicit NativeWindow(IApplicationCallbacks* callbacks);

  bool Create(const WindowDescriptor& descriptor) override;
  int32_t GetUnloadOnClose() const override { return m_unloadOnClose; }
  HWND GetHwnd() const override { return m_frame.get(); }
  void ExpectContentWindow(HWND content) override { m_expectedContent = content; }
  void SetContentWindow(HWND content) override;
  void CloseWindow() override;
  Bounds GetBounds() const override;
  void SetBounds(const Bounds& bounds) override;
  void SetMaximumSize(Size size) override;
  void SetMinimumSize(Size size) override;
  void Activate() override;
  bool IsVisible() const override;
  void SetVisible(bool visible) override;
  std::string GetTitle() const override;
  void SetTitle(const std::string& title) override;
  void SetContentSize(Size size) override;
  void CenterWindow() override;
  std::string GetOwnerWindowClassName() const override;
  void SetScaleFactor(float factor) override { m_scaleFactor = factor; }
  void ResizeContent(Size size) override;
  DWORD GetWindowStyle(bool) const override { return 0; }
  DWORD GetExtendedWindowStyle() const override { return 0; }

 protected:
  // The host's main window, or else the top of the active window's chain of parents and owners. May be null.
  HWND GetOwnerWindow() const;
  // Does nothing while there is no content window.
  void PostToContent(UINT message, WPARAM wParam, LPARAM lParam) const;

  static std::string GetTextOf(HWND window);
  static void SetTextOf(HWND window, const std::string& text);

  const VCPtr<IApplicationCallbacks> m_callbacks;
  int32_t m_unloadOnClose = 0;
  HWND m_content = nullptr;
  float m_scaleFactor = 1;

 private:
  static LRESULT CALLBACK NativeWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
  // True when no default processing is to follow.
  bool HandleWindowEvent(UINT message, WPARAM wParam, LPARAM lParam);
  void LimitTrackingSizes(MINMAXINFO& limits) const;
  void CloseFrame();
  Bounds FrameBoundsFor(Size contentSize) const;

  OwnedWindow m_frame;
  HWND m_expectedContent = nullptr;
  std::optional<Size> m_maximumSize;  // in pixels
  std::optional<Size> m_minimumSize;
  const RECT m_primaryMonitor;
};

}  // namespace tovi::services::ui::window
