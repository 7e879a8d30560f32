// A panel's message window, through which commands reach the UI thread.
#pragma once

#include "commands/html/command.h"
#include "core/events/owned_window.h"

namespace tovi::services::ui::html {

// Logs a failure. [UI thread]
[[nodiscard]] bool CreateMessageWindow(OwnedWindow& window);

// Has the command run later, also when its panel has been unloaded by then. Call it during a PanelVisit. [any thread]
bool PostCommand(VCPtr<ICommand> command);

// The same for a request of the page, which takes `bytes` of the page's share until it has run or been dropped. False,
// with a line in the log, when the page has as many requests or bytes waiting as it may. [any thread]
bool PostPagesCommand(VCPtr<ICommand> command, size_t bytes);

// Has the command run and waits for that. False when it did not run, because the library is ending. Never call
// it during a PanelVisit. [any thread]
bool SendCommand(ICommand& command);

// Gives up a command on another thread than the UI thread. Its reference to its panel may be the last, and is then
// taken to the UI thread.
void ReleaseCommand(VCPtr<ICommand> command) noexcept;

}  // namespace tovi::services::ui::html
