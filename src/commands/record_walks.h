// One walk over each record that answers carry, whatever form they are written in: XML, JSON or player objects. A form
// makes a value of its own kind for each part from the values made for the parts inside it; the walk decides which
// parts there are and in which order. [inside a pool]
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/host/skin.h"
#include "extension/extension.h"
#include "extension/version.h"

namespace tovi::commands {

// The skin's colours, in the order in which every form lists them.
struct SkinColor {
  const char* name;
  VantrellUIColor* VantrellSkinInfo::*field;
};
inline constexpr SkinColor kSkinColors[] = {
    {"appBarBackgroundColor", &VantrellSkinInfo::appBarBackgroundColor},
    {"panelBackgroundColor", &VantrellSkinInfo::panelBackgroundColor},
    {"appBarBackgroundColorSRGB", &VantrellSkinInfo::appBarBackgroundColorSRGB},
    {"panelBackgroundColorSRGB", &VantrellSkinInfo::panelBackgroundColorSRGB},
};

// A colour form has
//   Value RGBColor(const VantrellRGBColor&);
//   Value Stop(const VantrellGradientStop&, Value color);
//   Value Gradient(const VantrellGradient&, std::vector<Value> stops);  // none without a stops pointer
//   Value Color(const VantrellUIColor&, std::optional<Value> value);    // none for a type that has no value
// A missing colour has no value.
template <class Form>
auto WalkColor(Form& form, const VantrellUIColor* color) -> std::optional<typename Form::Value> {
  using Value = typename Form::Value;
  if (!color) return std::nullopt;
  std::optional<Value> value;
  if (color->type == VantrellColorType_RGB) value = form.RGBColor(color->color.rgb);
  if (color->type == VantrellColorType_Gradient) {
    const VantrellGradient& gradient = color->color.gradient;
    std::vector<Value> stops;
    if (gradient.arrGradientStop) {
      for (const VantrellGradientStop& stop : std::span(gradient.arrGradientStop, gradient.numStops))
        stops.push_back(form.Stop(stop, form.RGBColor(stop.color)));
    }
    value = form.Gradient(gradient, std::move(stops));
  }
  return form.Color(*color, std::move(value));
}

// The values of the colours, in the order of kSkinColors.
template <class Value>
using SkinColorValues = std::array<std::optional<Value>, std::size(kSkinColors)>;

// A skin form is a colour form that also has
//   Result Skin(const VantrellSkinInfo&, const SkinColorValues<Value>& colors, const VantrellRGBColor& highlight);
template <class Form>
auto WalkSkin(Form& form, const VantrellSkinInfo& skin) {
  SkinColorValues<typename Form::Value> colors;
  for (size_t index = 0; index < colors.size(); ++index)
    colors[index] = WalkColor(form, skin.*kSkinColors[index].field);
  return form.Skin(skin, colors, GetSystemHighlightColor());
}

// A runtime form has
//   Value Version(const extension::IVersion&);
//   Value Bound(const extension::IBound&, Value version);
//   Value Range(std::optional<Value> lower, std::optional<Value> upper);  // none for a missing bound
//   Value Runtime(const extension::IExtension::IRuntime&, Value range);
// The values of the runtimes in `runtimes`, which may be null.
template <class Form>
auto WalkRuntimes(Form& form, const IVCList* runtimes) -> std::vector<typename Form::Value> {
  using Value = typename Form::Value;
  const auto walkBound = [&](const extension::IBound* bound) -> std::optional<Value> {
    if (!bound) return std::nullopt;
    return form.Bound(*bound, form.Version(*NotNull(bound->GetVersion())));
  };
  std::vector<Value> values;
  if (!runtimes) return values;
  for (const auto* runtime : Each<extension::IExtension::IRuntime>(runtimes)) {
    const extension::IVersionRange& range = *NotNull(runtime->GetVersion());
    values.push_back(
        form.Runtime(*runtime, form.Range(walkBound(range.GetLowerBound()), walkBound(range.GetUpperBound()))));
  }
  return values;
}

}  // namespace tovi::commands
