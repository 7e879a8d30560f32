#pragma once

#include "commands/bvk/player.h"
#include "vantrell/vantrell.h"

namespace tovi::dom {

// The host's skin as a new script object.
PYMAtom MakeAppSkinInfo(const MiniDOM::Player& player, const VantrellSkinInfo& skin);

}  // namespace tovi::dom
