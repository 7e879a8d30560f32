// An extension's request to the host for a change of state, such as giving up the focus.
#pragma once

#include "commands/command.h"

namespace tovi::commands {

// Throws a CommandException with the host's answer as its status unless the host has completed the request.
class CmdRequestStateChange : public CmdExtensionCall {};

// `parameters` holds one text, the name of a VantrellStateChange. The command is auto-released.
CmdRequestStateChange* CreateRequestStateChangeCommand(IServiceContext* context, const IVCString* extensionId,
                                                       const IVCList* parameters);

}  // namespace tovi::commands
