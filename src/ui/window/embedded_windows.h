// The two kinds whose content simply follows the pixels of the host's window. Neither scales a size.
#pragma once

#include "ui/window/hosted_window.h"

namespace tovi::services::ui::window {

// A view inside any window of the host.
class EmbeddedNativeWindow final : public HostedNativeWindow {
 public:
  explicit EmbeddedNativeWindow(IApplicationCallbacks* callbacks);

  void SetContentWindow(HWND content) override;
  void Activate() override;
  void SetContentSize(Size size) override;
  void ResizeContent(Size) override {}

 private:
  void OnHostWindowTaken(const Bounds& geometry) override { ApplyInitialGeometry(geometry); }
  void HandleHostWindowEvent(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A view that fills a widget of the palette library and follows its events. It has no title.
class DashboardNativeWindow final : public HostedNativeWindow {
 public:
  explicit DashboardNativeWindow(IApplicationCallbacks* callbacks);

  void Activate() override;
  std::string GetTitle() const override { return {}; }
  void SetTitle(const std::string&) override {}
  void SetContentSize(Size) override { FillHostWindow(); }

 private:
  void OnHostWindowTaken(const Bounds& geometry) override;
  int OnVisibilityEvent(ZELCode event, ZELDictionary dictionary);
  void FillHostWindow();
};

}  // namespace tovi::services::ui::window
