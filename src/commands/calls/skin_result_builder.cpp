#include "commands/calls/skin_result_builder.h"

#include <span>

#include "core/host/c_text.h"
#include "core/host/skin.h"
#include "core/service/enum_names.h"

namespace tovi::vantrell::util {

void VantrellSkinInfoResultBuilder::Build() {
  m_output.WriteString("baseFontFamily", OrEmpty(m_skinInfo.baseFontFamily));
  m_output.WriteNumber("baseFontSize", m_skinInfo.baseFontSize);
  m_output.WriteNumber("backgroundGreyPercentage", 100);
  WriteColor("appBarBackgroundColor", m_skinInfo.appBarBackgroundColor);
  WriteColor("panelBackgroundColor", m_skinInfo.panelBackgroundColor);
  WriteColor("appBarBackgroundColorSRGB", m_skinInfo.appBarBackgroundColorSRGB);
  WriteColor("panelBackgroundColorSRGB", m_skinInfo.panelBackgroundColorSRGB);
  WriteSystemHighlightColor();
}

void VantrellSkinInfoResultBuilder::WriteColor(std::string_view id, const VantrellUIColor* color) {
  if (!color) return;
  m_output.WriteObject(id, [&] {
    m_output.WriteString("type", ColorTypeName(color->type));
    m_output.WriteString("antiAliasLevel", AntialiasLevelName(color->antialiasLevel));
    if (color->type == VantrellColorType_RGB) WriteRGBColor(color->color.rgb);
    if (color->type == VantrellColorType_Gradient) WriteGradient(color->color.gradient);
  });
}

void VantrellSkinInfoResultBuilder::WriteRGBColor(const VantrellRGBColor& color) {
  m_output.WriteObject("color", [&] {
    WriteComponents(color);
    m_output.WriteNumber("alpha", color.alpha);
  });
}

void VantrellSkinInfoResultBuilder::WriteGradient(const VantrellGradient& gradient) {
  m_output.WriteObject("gradient", [&] {
    m_output.WriteString("type", GradientTypeName(gradient.type));
    m_output.WriteObject("direction", [&] {
      m_output.WriteNumber("x", gradient.direction.x);
      m_output.WriteNumber("y", gradient.direction.y);
    });
    if (gradient.arrGradientStop) WriteGradientStops(gradient);
  });
}

void VantrellSkinInfoResultBuilder::WriteGradientStops(const VantrellGradient& gradient) {
  const std::span stops(gradient.arrGradientStop, gradient.numStops);
  m_output.WriteObjects("stops", stops, [&](const VantrellGradientStop& stop) {
    m_output.WriteNumber("offset", stop.offset);
    WriteRGBColor(stop.color);
  });
}

void VantrellSkinInfoResultBuilder::WriteSystemHighlightColor() {
  m_output.WriteObject("systemHighlightColor", [&] { WriteComponents(GetSystemHighlightColor()); });
}

void VantrellSkinInfoResultBuilder::WriteComponents(const VantrellRGBColor& color) {
  m_output.WriteNumber("red", color.red);
  m_output.WriteNumber("green", color.green);
  m_output.WriteNumber("blue", color.blue);
}

}  // namespace tovi::vantrell::util
