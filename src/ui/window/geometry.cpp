#include "ui/window/geometry.h"

#include <cmath>

namespace tovi::services::ui::window {

Size TruncatedSize(float width, float height) {
  constexpr float kLimit = 1 << 24;
  const auto truncated = [](float value) { return static_cast<int>(std::fmin(std::fmax(value, -kLimit), kLimit)); };
  return {truncated(width), truncated(height)};
}

Size ScaleTruncated(Size size, float factor) { return TruncatedSize(size.width * factor, size.height * factor); }

Size ScaleRounded(Size size, float factor) {
  return TruncatedSize(std::round(size.width * factor), std::round(size.height * factor));
}

Bounds ScreenBoundsOf(HWND window) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return {};
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Size ClientSizeOf(HWND window) {
  RECT rect;
  if (!GetClientRect(window, &rect)) return {};
  return {rect.right, rect.bottom};
}

Size NonClientSizeOf(HWND window) {
  const Bounds whole = ScreenBoundsOf(window);
  const Size client = ClientSizeOf(window);
  return {whole.width - client.width, whole.height - client.height};
}

void ResizeWindow(HWND window, Size size) {
  SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tovi::services::ui::window
