// How much of the library one page or movie may hold at once. Past a limit a request is refused with its failure answer
// and a line in the log. Each limit says what it costs when it is reached, as measured under Wine and emulation.
#pragma once

#include <cstddef>

namespace tovi::limits {

// evalScript requests of one panel that wait in the queue or are being evaluated. The queue serves all panels in
// arrival order, so a full one delays another page's script by about 0.09 s (against 0.01 s when it is empty).
inline constexpr size_t kQueuedScriptsPerPanel = 32;

// Event and message listeners of one panel. An event is sent to the engine once for each listener of its type: all of
// them listening to one type cost about 0.1 s of the UI thread for each such event.
inline constexpr size_t kListenersPerPanel = 64;

// Browsers that one panel may start within a period. A start holds the UI thread for about 0.2 s, and runs the user's
// browser once more.
inline constexpr size_t kBrowserStartsPerPanel = 5;
inline constexpr unsigned kBrowserStartPeriodMs = 60'000;

// Declared programs that run at once, of all extensions together. One thread waits for all of them, so the library's
// own cost hardly grows; each program is a process of its own.
inline constexpr size_t kRunningPrograms = 16;

// The time that one panel's engine may take for the texts of one event, over all of the panel's listeners. Past it, the
// panel's further texts of that event are dropped, with one line in the log, and it gets none until its engine has
// answered a probe, as a hung one does. So an engine that takes each text in 0.1 s holds the UI thread for 0.5 s for
// each event, not 5 s for one to 50 listeners. A well-behaved engine took 56 to 103 ms for the texts of one event to
// 64 listeners, on a machine whose cores were all busy.
inline constexpr unsigned kEventTextsMsPerPanel = 500;

}  // namespace tovi::limits
