#pragma once

#include <string>

#include "script_host.h"

namespace engine {

// Aims the process's RPC calls at the library in the process with this id. Throws std::runtime_error.
void BindToLibrary(const std::string& processId);

// Calls the procedure of that name in engine_rpc.idl and returns its out parameter, if it has one. `arguments` are its
// in parameters, the engine id first; for RpcDispatchEvent, the engine id and then the entries of the array.
// Throws std::runtime_error when the call fails. [any thread]
script::Value CallProcedure(const std::string& name, const script::Arguments& arguments);

}  // namespace engine
