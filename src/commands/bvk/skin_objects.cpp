#include "commands/bvk/skin_objects.h"

#include "commands/record_walks.h"
#include "core/host/c_text.h"
#include "core/service/enum_names.h"

namespace tovi::dom {
namespace {

using MiniDOM::Player;

// The skin's walk as the player's script objects.
class PlayerSkin {
 public:
  using Value = PYMAtom;

  explicit PlayerSkin(const Player& player) : m_player(player) {}

  Value RGBColor(const VantrellRGBColor& color) const {
    return m_player.CreateObject("com.corlo.tovi.types.RGBColor",
                                 {m_player.AtomFromDouble(color.red), m_player.AtomFromDouble(color.green),
                                  m_player.AtomFromDouble(color.blue), m_player.AtomFromDouble(color.alpha)});
  }

  Value Stop(const VantrellGradientStop& stop, Value color) const {
    return m_player.CreateObject("com.corlo.tovi.types.GradientStop", {m_player.AtomFromDouble(stop.offset), color});
  }

  Value Gradient(const VantrellGradient& gradient, std::vector<Value> stops) const {
    const PYMAtom direction = m_player.CreateObject(
        "dervane.geom.Point",
        {m_player.AtomFromDouble(gradient.direction.x), m_player.AtomFromDouble(gradient.direction.y)});
    return m_player.CreateObject(
        "com.corlo.tovi.types.GradientColor",
        {m_player.AtomFromUTF8(GradientTypeName(gradient.type)), direction, m_player.CreateArray(std::move(stops))});
  }

  Value Color(const VantrellUIColor& color, std::optional<Value> value) const {
    return m_player.CreateObject(
        "com.corlo.tovi.types.UIColor",
        {m_player.AtomFromUTF8(ColorTypeName(color.type)),
         m_player.AtomFromUTF8(AntialiasLevelName(color.antialiasLevel)), value.value_or(m_player.UndefinedAtom())});
  }

  Value Skin(const VantrellSkinInfo& skin, const commands::SkinColorValues<Value>& colors,
             const VantrellRGBColor& highlight) const {
    std::vector<PYMAtom> arguments{m_player.AtomFromUTF8(OrEmpty(skin.baseFontFamily)),
                                   m_player.AtomFromInt32(skin.baseFontSize)};
    for (const std::optional<Value>& color : colors) arguments.push_back(color.value_or(m_player.NullAtom()));
    arguments.push_back(RGBColor(highlight));
    return m_player.CreateObject("com.corlo.tovi.types.AppSkinInfo", std::move(arguments));
  }

 private:
  const Player& m_player;
};

}  // namespace

PYMAtom MakeAppSkinInfo(const Player& player, const VantrellSkinInfo& skin) {
  PlayerSkin form(player);
  return commands::WalkSkin(form, skin);
}

}  // namespace tovi::dom
