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

// Events that one page or movie has waiting for the host's thread, and their bytes; the host's own are not counted.
// Delivered to the host and to a listening movie, a share full of bytes (4 events of 1 MiB) raised the peak of the
// host's memory by 14 MB and took 0.3 s to work off; 32 small events took 0.01 s. Each listener adds its own cost.
inline constexpr size_t kWaitingEventsPerSender = 32;
inline constexpr size_t kWaitingEventBytesPerSender = 4 << 20;

// Jobs that one extension holds, and the bytes of their texts (two for each character). They stay until they are
// removed, also after the extension's unload. At the bound (32 short jobs, or 7 with titles of 16 KiB) a
// VantrellGetJobs took 2 ms at most and a termination 17 ms.
inline constexpr size_t kJobsPerExtension = 32;
inline constexpr size_t kJobBytesPerExtension = 256 << 10;

// Start-on events kept for an extension whose load has started, until it takes them; past it the oldest is dropped.
// Each is a copy of the host's event, which may be of any size.
inline constexpr size_t kStartOnEventsPerExtension = 4;

// The folder of an extension that failed its signature check is read again, to see whether it has changed, at an event
// that it starts on; only a change lets it be tried again. A read of a small bundle took 10 ms, so a read comes at most
// once a period, and after at least that many times as long as the last one took: the reads hold the UI thread for
// 1% of the time at most, and 2% for a folder that takes more than 20 ms. 100 such events of 256 KiB then took 0.25 s,
// as long as 100 that start nothing (against 3 to 4.5 s, and about 30 MB more at the peak, when each tried the load
// again).
inline constexpr unsigned kRefusedFolderReadPeriodMs = 1'000;
inline constexpr unsigned kRefusedFolderReadRatio = 50;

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

// The time that an engine may take for one text of the library's. The engine may itself be waiting for the UI thread,
// or hang; one that does not take a text in time gets none until it has answered a probe.
inline constexpr unsigned kEngineTextTimeoutMs = 200;

// The time that one panel's engine may take for the texts of one event, over all of the panel's listeners. Past it, the
// panel's further texts of that event are dropped, with one line in the log, and it gets none until its engine has
// answered a probe, as a hung one does. So an engine that takes each text in 0.1 s holds the UI thread for 0.5 s for
// each event, not 5 s for one to 50 listeners. A well-behaved engine took 56 to 103 ms for the texts of one event to
// 64 listeners, on a machine whose cores were all busy.
inline constexpr unsigned kEventTextsMsPerPanel = 500;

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
