// The larger results of commands, as the data of an extension call's answer. [UI thread, inside a pool]
#pragma once

#include "commands/calls/result_xml.h"
#include "commands/event_commands.h"
#include "commands/extension_list.h"
#include "commands/host_queries.h"

namespace tovi::commands {

void WriteHostEnvironment(ResultXmlOutput& out, const CmdGetHostEnvironment& environment);
void WriteExtensions(ResultXmlOutput& out, const CmdGetExtensions& extensions);
// Throws EventScopeException for an event whose scope has no name.
void WriteStartOnEvents(ResultXmlOutput& out, const CmdCheckStartOnEvent& events);

// The five properties by which a movie knows an event. Null texts are empty; the scope throws as above.
void WriteEvent(ResultXmlOutput& out, const Event& event);

}  // namespace tovi::commands
