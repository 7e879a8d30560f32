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

// Requests that one panel's page has posted and that still wait for the UI thread (window titles, verification
// results, requests to open an extension, resizes), and their bytes. At either bound the UI thread needed 0.55 s to
// work them off (32 resizes of 17 ms each, or 4 titles of 1 MiB); 32 short titles took 0.1 s. A page that posted 200
// titles of 64 KiB raised the host's memory by 20 MB and its thread worked 0.4 s, against 63 MB and 2.3 s unbounded.
inline constexpr size_t kPostsPerPanel = 32;
inline constexpr size_t kPostedBytesPerPanel = 4 << 20;

// HTML panels that extensions have open at their requests, of all extensions together; the host's own loads are not
// counted. Each has an engine process of its own: the 8 that one page opened took 2.8 s of the UI thread, raised the
// host's memory by 19 MB and held 306 MB in their engines (38 MB each).
inline constexpr size_t kPanelsOpenedOnRequest = 8;

}  // namespace tovi::limits
