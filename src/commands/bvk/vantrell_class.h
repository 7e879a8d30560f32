// The script class "Vantrell", through which a stage manager's movie and the BVK panels in it reach the commands.
#pragma once

#include "commands/bvk/object_model.h"
#include "core/service/service.h"

namespace tovi::dom {

// The player's scripts see the class for as long as the registration is held. [UI thread]
VCPtr<MiniDOM::ObjectModelExtension> CreateVantrellClass(MiniDOM::Player* player, IServiceContext* context);

}  // namespace tovi::dom
