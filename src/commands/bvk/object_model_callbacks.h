#pragma once

#include "platform/player_library.h"

namespace MiniDOM {

// What a player calls. The model is an ObjectModelExtension and every object an Object of it. Each callback runs in a
// pool of its own, and turns a failure into a script error and a result of nothing.
extern const PYMObjectModel kObjectModel;

}  // namespace MiniDOM
