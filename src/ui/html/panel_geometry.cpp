#include "ui/html/panel_geometry.h"

#include <algorithm>
#include <cmath>

namespace tovi::services::ui::html {
namespace {

using window::Size;

constexpr window::Bounds kDefaultBounds{200, 200, 600, 400};

void TakeSize(const VantrellGeometry& from, window::Bounds& bounds) {
  if (from.width != 0) bounds.width = from.width;
  if (from.height != 0) bounds.height = from.height;
}

Size SizeOr(const VantrellGeometry* geometry, Size fallback) {
  return geometry ? Size{geometry->width, geometry->height} : fallback;
}

void FixUnlessBetween(int length, int& minimum, int& maximum) {
  if (minimum > length || length > maximum) minimum = maximum = length;
}

}  // namespace

InitialGeometry ComputeInitialGeometry(const VantrellExtensionData& data,
                                       const std::optional<VantrellGeometry>& requested) {
  window::Bounds bounds = kDefaultBounds;
  if (data.defaultGeometry) {
    TakeSize(*data.defaultGeometry, bounds);
    if (requested) {
      bounds.x = requested->topleftx;
      bounds.y = requested->toplefty;
      TakeSize(*requested, bounds);
    }
  }
  InitialGeometry result{bounds, SizeOr(data.minSize, bounds.GetSize()), SizeOr(data.maxSize, bounds.GetSize())};
  FixUnlessBetween(bounds.width, result.minimum.width, result.maximum.width);
  FixUnlessBetween(bounds.height, result.minimum.height, result.maximum.height);
  return result;
}

Size AddBorders(Size content, HWND frame, float scaleFactor) {
  const Size borders = window::NonClientSizeOf(frame);
  return window::TruncatedSize(content.width + std::round(borders.width / scaleFactor),
                               content.height + std::round(borders.height / scaleFactor));
}

VantrellWindowGeometryEx GeometryToSave(HWND frame, float scaleFactor, const VantrellExtensionData& data) {
  const window::Bounds place = window::ScreenBoundsOf(frame);
  const Size client = window::ClientSizeOf(frame);
  Size size = window::TruncatedSize(client.width / scaleFactor, client.height / scaleFactor);
  // Compared without their signs, so that a negative maximum is no limit.
  if (data.maxSize) {
    size.width = std::min<unsigned>(size.width, data.maxSize->width);
    size.height = std::min<unsigned>(size.height, data.maxSize->height);
  }
  if (data.minSize) {
    size.width = std::max<unsigned>(size.width, data.minSize->width);
    size.height = std::max<unsigned>(size.height, data.minSize->height);
  }
  return {place.x, place.y, size.width, size.height};
}

}  // namespace tovi::services::ui::html
