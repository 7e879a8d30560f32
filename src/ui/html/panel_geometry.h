// Where a panel's window opens, and what is remembered of a dialog when it closes. Sizes are in unscaled units.
#pragma once

#include <optional>

#include "ui/window/geometry.h"
#include "vantrell/vantrell.h"

namespace tovi::services::ui::html {

struct InitialGeometry {
  window::Bounds bounds;
  window::Size minimum;
  window::Size maximum;

  bool IsResizable() const { return minimum != maximum; }
};

// `requested` is where the host wants the dialog; it counts only for an extension that has a size of its own.
InitialGeometry ComputeInitialGeometry(const VantrellExtensionData& data,
                                       const std::optional<VantrellGeometry>& requested);

// A size of a frame's content, with that frame's caption and borders added.
window::Size AddBorders(window::Size content, HWND frame, float scaleFactor);

// The frame's place on the screen, and the size of its content within the extension's limits.
VantrellWindowGeometryEx GeometryToSave(HWND frame, float scaleFactor, const VantrellExtensionData& data);

}  // namespace tovi::services::ui::html
