// The rows of RpcInvokeSync's name table that reach the connected services.
#pragma once

#include <span>

#include "ui/rpc/script_call.h"

namespace tovi::services::ui::html {

std::span<const ScriptFunction> IdentityFunctions();
// With the proxy credentials, which come by a message.
std::span<const ScriptFunction> MessagingFunctions();

}  // namespace tovi::services::ui::html
