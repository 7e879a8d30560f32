#include "commands/calls/skin_result_builder.h"

#include "core/host/c_text.h"
#include "core/service/enum_names.h"

namespace tovi::vantrell::util {
namespace {

using commands::ResultXmlOutput;

void WriteComponents(ResultXmlOutput& out, const VantrellRGBColor& color) {
  out.WriteNumber("red", color.red);
  out.WriteNumber("green", color.green);
  out.WriteNumber("blue", color.blue);
}

}  // namespace

std::string VantrellSkinInfoResultBuilder::RGBColor(const VantrellRGBColor& color) const {
  return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
    WriteComponents(out, color);
    out.WriteNumber("alpha", color.alpha);
  });
}

std::string VantrellSkinInfoResultBuilder::Stop(const VantrellGradientStop& stop, const Value& color) const {
  return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
    out.WriteNumber("offset", stop.offset);
    out.WriteElement("color", color);
  });
}

std::string VantrellSkinInfoResultBuilder::Gradient(const VantrellGradient& gradient,
                                                    const std::vector<Value>& stops) const {
  return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
    out.WriteString("type", GradientTypeName(gradient.type));
    out.WriteObject("direction", [&] {
      out.WriteNumber("x", gradient.direction.x);
      out.WriteNumber("y", gradient.direction.y);
    });
    if (gradient.arrGradientStop) out.WriteArray("stops", stops);
  });
}

std::string VantrellSkinInfoResultBuilder::Color(const VantrellUIColor& color,
                                                 const std::optional<Value>& value) const {
  return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
    out.WriteString("type", ColorTypeName(color.type));
    out.WriteString("antiAliasLevel", AntialiasLevelName(color.antialiasLevel));
    if (value) out.WriteElement(color.type == VantrellColorType_RGB ? "color" : "gradient", *value);
  });
}

void VantrellSkinInfoResultBuilder::Skin(const VantrellSkinInfo& skin, const commands::SkinColorValues<Value>& colors,
                                         const VantrellRGBColor& highlight) {
  m_output.WriteString("baseFontFamily", OrEmpty(skin.baseFontFamily));
  m_output.WriteNumber("baseFontSize", skin.baseFontSize);
  m_output.WriteNumber("backgroundGreyPercentage", 100);
  for (size_t index = 0; index < colors.size(); ++index) {
    if (colors[index]) m_output.WriteElement(commands::kSkinColors[index].name, *colors[index]);
  }
  m_output.WriteObject("systemHighlightColor", [&] { WriteComponents(m_output, highlight); });
}

}  // namespace tovi::vantrell::util
