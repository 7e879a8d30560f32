// The process's one server for engine_rpc.idl. [UI thread]
#pragma once

#include <string>

namespace tovi::services::ui::html {

// What follows the prefix in the endpoint's name. Engines read it from their command line.
std::string MakeEngineEndpointSuffix();

// True when the server is running, already or now. Logs a failure.
[[nodiscard]] bool StartEngineRpcServer();

// Waits a bounded time for the calls under way; the library stays loaded for one that takes longer. The server can be
// started again afterwards.
void StopEngineRpcServer();

}  // namespace tovi::services::ui::html
