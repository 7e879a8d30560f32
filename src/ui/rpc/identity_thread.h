// The one thread, with COM initialised, on which the panels' sign-in requests run. Between its start and its stop
// nothing else ends it: a WM_QUIT or WM_CLOSE of another process changes nothing, and a thread that has ended anyway is
// made again by the next request.
#pragma once

#include "commands/html/command.h"

namespace tovi::services::ui::html {

// True when the thread is ready for commands, as it may have been already. A failure is logged. [UI thread]
[[nodiscard]] bool StartOlkCallThread();

// Waits a short time for the command that is running. One that takes longer ends by itself later, and nobody goes on
// waiting for it. [UI thread]
void StopOlkCallThread();

// Has the thread run the command, and waits for that. False before the start, and when the command threw, could not be
// handed over, ended the thread or was overtaken by the stop. Never call it during a PanelVisit. [any other thread]
bool RunOnOlkCallThread(ICommand& command);

}  // namespace tovi::services::ui::html
