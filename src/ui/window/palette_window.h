#pragma once

#include <optional>

#include "ui/window/hosted_window.h"

namespace tovi::services::ui::window {

// A panel inside one of the host's palettes. The palette is sized in unscaled units, the content window in pixels.
class HtmlPanelNativeWindow final : public HostedNativeWindow {
 public:
  explicit HtmlPanelNativeWindow(IApplicationCallbacks* callbacks);

  Bounds GetBounds() const override;
  void SetBounds(const Bounds& bounds) override;
  void Activate() override;
  bool IsVisible() const override;
  void SetContentSize(Size size) override;

  // Copies a picture of the content window to 0, 0 of `target`. Logs a failure.
  void DrawSnapshot(HDC target);

 private:
  void OnHostWindowTaken(const Bounds& geometry) override;
  void HandleHostWindowEvent(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string GetOwnTitle() const override;
  void SetOwnTitle(const std::string& title) override;

  int OnHostEvent(ZELDictionary dictionary);
  void OnPaletteResized(Size size);

  std::optional<Size> m_welcomeScreenSize;  // what the welcome screen was resized to before it had content
};

}  // namespace tovi::services::ui::window
