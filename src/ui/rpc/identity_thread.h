// The one thread, with COM initialised, on which the panels' sign-in requests run.
#pragma once

#include "commands/html/command.h"

namespace tovi::services::ui::html {

// True when the thread is ready for commands, as it may have been already. A failure is logged. [UI thread]
[[nodiscard]] bool StartOlkCallThread();

// Waits a short time for the command that is running. One that takes longer ends by itself later, and nobody goes on
// waiting for it. [UI thread]
void StopOlkCallThread();

// Has the thread run the command, and waits for that. False when the command threw, could not be handed over, or was
// overtaken by the stop. Never call it during a PanelVisit. [any other thread]
bool RunOnOlkCallThread(ICommand& command);

}  // namespace tovi::services::ui::html
