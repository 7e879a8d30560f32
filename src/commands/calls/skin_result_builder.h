#pragma once

#include "commands/calls/result_xml.h"
#include "vantrell/vantrell.h"

namespace tovi::vantrell::util {

// Writes the host's skin as properties of the output's current object. It borrows both.
class VantrellSkinInfoResultBuilder {
 public:
  VantrellSkinInfoResultBuilder(const VantrellSkinInfo& skinInfo, commands::ResultXmlOutput& output)
      : m_skinInfo(skinInfo), m_output(output) {}

  void Build();

 private:
  void WriteColor(std::string_view id, const VantrellUIColor* color);
  void WriteRGBColor(const VantrellRGBColor& color);
  void WriteGradient(const VantrellGradient& gradient);
  void WriteGradientStops(const VantrellGradient& gradient);
  void WriteSystemHighlightColor();
  void WriteComponents(const VantrellRGBColor& color);

  const VantrellSkinInfo& m_skinInfo;
  commands::ResultXmlOutput& m_output;
};

}  // namespace tovi::vantrell::util
