// Sizes and rectangles, and the windows' ways with them.
#pragma once

#include "foundation/base/win32.h"

namespace tovi::services::ui::window {

struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

struct Bounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Size GetSize() const { return {width, height}; }
  bool operator==(const Bounds&) const = default;
};

// The results stay far from the limits of int, whatever a page or a manifest asks for, so borders can be added to them.
Size TruncatedSize(float width, float height);
Size ScaleTruncated(Size size, float factor);
Size ScaleRounded(Size size, float factor);

// In pixels; zeros for a window that does not exist.
Bounds ScreenBoundsOf(HWND window);
Size ClientSizeOf(HWND window);
Size NonClientSizeOf(HWND window);

// Leaves the window's place, z-order and activation alone.
void ResizeWindow(HWND window, Size size);

}  // namespace tovi::services::ui::window
