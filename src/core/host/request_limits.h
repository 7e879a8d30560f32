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

// Browsers that one extension may start within a period, through its pages, their sign-in jumps and its movie. A
// start holds the UI thread for about 0.2 s (0.16 to 0.22 s for a movie's), and runs the user's browser once more; a
// refused one costs a movie's call about 5 ms.
inline constexpr size_t kBrowserStartsPerExtension = 5;
inline constexpr unsigned kBrowserStartPeriodMs = 60'000;

// Sign-in connections that one extension may have open, through its pages or its movie; the host's are not counted.
// They live until they are closed or the library terminates, also past the extension's unload. Each costs this library
// about 0.5 ms to open and a few hundred bytes (1,000 showed no growth in private bytes), and the identity library
// whatever a session costs it.
inline constexpr size_t kConnectionsPerExtension = 8;

// Declared programs that run at once, of all extensions together. One thread waits for all of them, so the library's
// own cost hardly grows; each program is a process of its own.
inline constexpr size_t kRunningPrograms = 16;

}  // namespace tovi::limits
