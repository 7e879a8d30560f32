#include "core/host/skin.h"

#include <algorithm>

#include "core/host/c_text.h"
#include "foundation/base/win32.h"

namespace tovi {
namespace {

void FreeColor(VantrellUIColor* color) {
  if (color && color->type == VantrellColorType_Gradient) delete[] color->color.gradient.arrGradientStop;
  delete color;
}

VantrellUIColor* CopyColor(const VantrellUIColor& source) {
  Owned<VantrellUIColor, FreeColor> copy(new VantrellUIColor{source.type, source.antialiasLevel, {.gradient = {}}});
  if (source.type == VantrellColorType_RGB) copy->color.rgb = source.color.rgb;
  if (source.type == VantrellColorType_Gradient) {
    const VantrellGradient& gradient = source.color.gradient;
    const uint32_t count = gradient.arrGradientStop ? gradient.numStops : 0;
    copy->color.gradient = {gradient.type, gradient.direction, count, new VantrellGradientStop[count]};
    std::copy_n(gradient.arrGradientStop, count, copy->color.gradient.arrGradientStop);
  }
  return copy.release();
}

struct ColorForm {
  const char* name;
  VantrellUIColor* VantrellSkinInfo::*field;
};

// Copies one form of a surface's colour, and lets it stand in for the other form when the source lacks that.
void CopyForm(const VantrellSkinInfo& source, VantrellSkinInfo& copy, const char* surface, ColorForm form,
              ColorForm other) {
  const VantrellUIColor* color = source.*form.field;
  if (!color) return;
  VCLog::Info("Copy %s Background Color Information for %s", form.name, surface);
  copy.*form.field = CopyColor(*color);
  if (source.*other.field) return;
  VCLog::Info("Fallback: Copy %s Background Color Information for %s for %s usage", form.name, surface, other.name);
  copy.*other.field = CopyColor(*color);
}

bool IsPairValid(const VantrellUIColor* appBar, const VantrellUIColor* panel) {
  return appBar && panel && IsColorValid(*panel) && IsColorValid(*appBar) && IsGradientValid(*appBar) &&
         IsGradientValid(*panel);
}

}  // namespace

bool IsColorValid(const VantrellUIColor& color) {
  return static_cast<uint32_t>(color.type) <= VantrellColorType_Gradient &&
         static_cast<uint32_t>(color.antialiasLevel) <= VantrellAntialiasLevel_High;
}

bool IsGradientValid(const VantrellUIColor& color) {
  return color.type != VantrellColorType_Gradient || color.color.gradient.type == VantrellGradientType_Linear;
}

bool IsSkinInfoValid(const VantrellSkinInfo* skin) {
  if (!skin) return false;
  if (skin->appBarBackgroundColor && skin->panelBackgroundColor)
    return IsPairValid(skin->appBarBackgroundColor, skin->panelBackgroundColor);
  return IsPairValid(skin->appBarBackgroundColorSRGB, skin->panelBackgroundColorSRGB);
}

void FreeSkinInfo(VantrellSkinInfo* skin) {
  if (!skin) return;
  delete[] skin->baseFontFamily;
  FreeColor(skin->appBarBackgroundColor);
  FreeColor(skin->panelBackgroundColor);
  FreeColor(skin->appBarBackgroundColorSRGB);
  FreeColor(skin->panelBackgroundColorSRGB);
  delete skin;
}

OwnedSkinInfo CopySkinInfo(const VantrellSkinInfo& skin) {
  constexpr ColorForm kAppBarRGB = {"RGB", &VantrellSkinInfo::appBarBackgroundColor};
  constexpr ColorForm kPanelRGB = {"RGB", &VantrellSkinInfo::panelBackgroundColor};
  constexpr ColorForm kAppBarSRGB = {"sRGB", &VantrellSkinInfo::appBarBackgroundColorSRGB};
  constexpr ColorForm kPanelSRGB = {"sRGB", &VantrellSkinInfo::panelBackgroundColorSRGB};

  OwnedSkinInfo copy(new VantrellSkinInfo{});
  copy->baseFontSize = skin.baseFontSize;
  copy->baseFontFamily = NewText(skin.baseFontFamily);
  CopyForm(skin, *copy, "AppBar", kAppBarRGB, kAppBarSRGB);
  CopyForm(skin, *copy, "Panel", kPanelRGB, kPanelSRGB);
  CopyForm(skin, *copy, "AppBar", kAppBarSRGB, kAppBarRGB);
  CopyForm(skin, *copy, "Panel", kPanelSRGB, kPanelRGB);
  return copy;
}

VantrellRGBColor GetSystemHighlightColor() {
  const COLORREF color = GetSysColor(COLOR_HIGHLIGHT);
  return {static_cast<float>(GetRValue(color)), static_cast<float>(GetGValue(color)),
          static_cast<float>(GetBValue(color)), 0};
}

}  // namespace tovi
