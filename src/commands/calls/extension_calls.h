// The functions that a BVK extension can call by name. [UI thread, inside a pool]
#pragma once

#include <string>

#include "core/service/service.h"

namespace tovi::commands {

// Runs the library function of that name or, when there is none, the caller's script function. `parameters` are
// strings. Answers a VantrellErrorCode and writes the answer, which after a failure holds only the status.
int RunExtensionCall(IServiceContext* context, const IVCString* callerId, const std::string& name,
                     const IVCList* parameters, std::string& response);

}  // namespace tovi::commands
