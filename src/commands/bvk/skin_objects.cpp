#include "commands/bvk/skin_objects.h"

#include "core/host/c_text.h"
#include "core/host/skin.h"
#include "core/service/enum_names.h"

namespace tovi::dom {
namespace {

using MiniDOM::Player;

PYMAtom MakeRGBColor(const Player& player, const VantrellRGBColor& color) {
  return player.CreateObject("com.corlo.tovi.types.RGBColor",
                             {player.AtomFromDouble(color.red), player.AtomFromDouble(color.green),
                              player.AtomFromDouble(color.blue), player.AtomFromDouble(color.alpha)});
}

PYMAtom MakePoint(const Player& player, const VantrellDirection& point) {
  return player.CreateObject("dervane.geom.Point", {player.AtomFromDouble(point.x), player.AtomFromDouble(point.y)});
}

PYMAtom MakeGradientStop(const Player& player, const VantrellGradient& gradient) {
  std::vector<PYMAtom> stops;
  for (uint32_t index = 0; gradient.arrGradientStop && index < gradient.numStops; ++index) {
    const VantrellGradientStop& stop = gradient.arrGradientStop[index];
    stops.push_back(player.CreateObject("com.corlo.tovi.types.GradientStop",
                                        {player.AtomFromDouble(stop.offset), MakeRGBColor(player, stop.color)}));
  }
  return player.CreateArray(std::move(stops));
}

PYMAtom MakeGradientColor(const Player& player, const VantrellGradient& gradient) {
  return player.CreateObject("com.corlo.tovi.types.GradientColor",
                             {player.AtomFromUTF8(GradientTypeName(gradient.type)),
                              MakePoint(player, gradient.direction), MakeGradientStop(player, gradient)});
}

PYMAtom MakeUIColor(const Player& player, const VantrellUIColor* color) {
  if (!color) return player.NullAtom();
  PYMAtom value = player.UndefinedAtom();
  if (color->type == VantrellColorType_RGB) value = MakeRGBColor(player, color->color.rgb);
  if (color->type == VantrellColorType_Gradient) value = MakeGradientColor(player, color->color.gradient);
  return player.CreateObject("com.corlo.tovi.types.UIColor",
                             {player.AtomFromUTF8(ColorTypeName(color->type)),
                              player.AtomFromUTF8(AntialiasLevelName(color->antialiasLevel)), value});
}

}  // namespace

PYMAtom MakeAppSkinInfo(const Player& player, const VantrellSkinInfo& skin) {
  return player.CreateObject(
      "com.corlo.tovi.types.AppSkinInfo",
      {player.AtomFromUTF8(OrEmpty(skin.baseFontFamily)), player.AtomFromInt32(skin.baseFontSize),
       MakeUIColor(player, skin.appBarBackgroundColor), MakeUIColor(player, skin.panelBackgroundColor),
       MakeUIColor(player, skin.appBarBackgroundColorSRGB), MakeUIColor(player, skin.panelBackgroundColorSRGB),
       MakeRGBColor(player, GetSystemHighlightColor())});
}

}  // namespace tovi::dom
