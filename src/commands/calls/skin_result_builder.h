#pragma once

#include "commands/calls/result_xml.h"
#include "commands/record_walks.h"

namespace tovi::vantrell::util {

// Writes the host's skin as properties of the output's current object: the skin's walk in XML, whose values are
// finished objects. It borrows both.
class VantrellSkinInfoResultBuilder {
 public:
  using Value = std::string;

  VantrellSkinInfoResultBuilder(const VantrellSkinInfo& skinInfo, commands::ResultXmlOutput& output)
      : m_skinInfo(skinInfo), m_output(output) {}

  void Build() { commands::WalkSkin(*this, m_skinInfo); }

  Value RGBColor(const VantrellRGBColor& color) const;
  Value Stop(const VantrellGradientStop& stop, const Value& color) const;
  Value Gradient(const VantrellGradient& gradient, const std::vector<Value>& stops) const;
  Value Color(const VantrellUIColor& color, const std::optional<Value>& value) const;
  void Skin(const VantrellSkinInfo& skin, const commands::SkinColorValues<Value>& colors,
            const VantrellRGBColor& highlight);

 private:
  const VantrellSkinInfo& m_skinInfo;
  commands::ResultXmlOutput& m_output;
};

}  // namespace tovi::vantrell::util
