#pragma once

#include "core/host/application_callbacks.h"

namespace tovi::services::host {

// Forwards every operation to `inner`, and writes the calls and their results to the log.
VCPtr<IApplicationCallbacks> CreateApplicationCallbacksLogger(VCPtr<IApplicationCallbacks> inner);

}  // namespace tovi::services::host
