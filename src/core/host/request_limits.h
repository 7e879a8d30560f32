// How much of the library one page or movie may hold at once. Past a limit a request is refused with its failure answer
// and a line in the log. Each limit says what it costs when it is reached, as measured under Wine and emulation.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The log file of one process. A full one starts over, and the last full one is kept beside it, so that the log takes
// at most twice this much of the disk. Starting over (closing, moving the full file, opening a new one) costs less than
// the 10 to 12 ms that writing a line of 1 MiB takes.
inline constexpr int64_t kLogFileBytes = 10 << 20;
// A text from outside in a line of the log (a page's text, a manifest's value, an answer), in UTF-16 units; past it the
// text is cut, the cut marked. A page that has its text of 4 KiB logged at the default level as fast as it can (250 to
// 300 calls a second) then writes 330 to 370 KB/s instead of 1.0 to 1.25 MB/s, and the file starts over every 30 s.
inline constexpr size_t kLoggedTextUnits = 1024;

// An identity answer that an event carries to an extension, in bytes; a longer one reaches it as a failure
// (VantrellOLKStatus_ProcessingFailed) with no details. An answer of this size reaches a page 1.8 to 2.6 s after it is
// asked for (a small one 0.5 s), with no text to the engine past its 200 ms hand-over; the stand-in engine ends on one
// of 2 MiB, and from about 7.5 MiB the event's Base64 passes what the XML reader takes.
inline constexpr size_t kAnswerBytesInEvents = 1 << 20;

}  // namespace tovi::limits
