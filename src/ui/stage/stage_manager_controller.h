#pragma once

#include "commands/stage_manager_controller.h"

namespace tovi::internal {

// Loads the player library or, when that fails, gives a controller that refuses everything. Its activation needs
// AppServices, the extension-call factory, the task queue and the event manager.
VCPtr<IStageManagerController> CreateStageManagerController();

}  // namespace tovi::internal
