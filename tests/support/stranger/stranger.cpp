// stranger.exe [--seconds S] [--tickets N] [--messages M,...] [--content-views]: another program on the desktop, which
// knows the class names of the library's windows and the numbers of their messages, and nothing else.
//
// Until S seconds have passed (without --seconds, until it is stopped; at least one round) it finds every window of
// those classes, at the top level and among the message-only ones (with --content-views, every panel's content view
// instead, whose class is named by a UUID, at the top level and inside other windows), and gives each of them each
// message with every
// ticket from 1 to N (10000 unless told otherwise): sent with the odd ones and posted with the even ones. When the
// first has arrived it writes "stranger: at work" to its standard error. The messages are WM_APP, the registered
// "VantrellAsyncMessage", 2026 and 2024, or the numbers given. It stops early at a WM_QUIT to its thread or at Ctrl+C,
// and then, or when the time is up, writes "stranger: M messages", M being those that the system took, and ends with 0.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr const wchar_t* kClasses[] = {L"tovi.services.ui.html.MessageHwndClassName", L"OLK_MESSAGE_WINDOW",
                                       L"VantrellDummyWindowClass"};

// A send waits for the window, though no longer than this. So the window's thread has a moment between two sends, for
// what others post to it, and what the stranger posts never buries that for long.
constexpr UINT kLongestSendMilliseconds = 1000;

std::atomic<bool> g_stopped = false;

BOOL WINAPI OnControl(DWORD) {
  g_stopped = true;
  return TRUE;
}

bool IsStopped() {
  MSG message;
  if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) g_stopped = true;
  return g_stopped;
}

// Sends with an odd ticket and posts with an even one. True when the system took the message.
bool Deliver(HWND window, UINT message, long ticket) {
  DWORD_PTR result;
  if (ticket % 2 == 0) return PostMessageW(window, message, 0, ticket);
  return SendMessageTimeoutW(window, message, 0, ticket, SMTO_ABORTIFHUNG, kLongestSendMilliseconds, &result) != 0;
}

bool IsNamedByAUuid(HWND window) {
  wchar_t name[64];
  const int length = GetClassNameW(window, name, 64);
  if (length != 36) return false;
  for (int at = 0; at < length; ++at) {
    if ((at == 8 || at == 13 || at == 18 || at == 23) ? name[at] != L'-' : !iswxdigit(name[at])) return false;
  }
  return true;
}

BOOL CALLBACK CollectContentView(HWND window, LPARAM windows) {
  if (IsNamedByAUuid(window)) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  EnumChildWindows(window, CollectContentView, windows);
  return TRUE;
}

std::vector<HWND> FindTargets(bool contentViews) {
  std::vector<HWND> windows;
  if (contentViews) {
    EnumWindows(CollectContentView, reinterpret_cast<LPARAM>(&windows));
    std::ranges::sort(windows);
    windows.erase(std::ranges::unique(windows).begin(), windows.end());
    return windows;
  }
  for (const HWND parent : {HWND_MESSAGE, HWND{}}) {
    for (const wchar_t* name : kClasses) {
      for (HWND window = nullptr; (window = FindWindowExW(parent, window, name, nullptr));) {
        if (std::ranges::find(windows, window) == windows.end()) windows.push_back(window);
      }
    }
  }
  return windows;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  double seconds = std::numeric_limits<double>::infinity();
  long tickets = 10000;
  bool contentViews = false;
  // Those that could once take a ticket without running anything come first.
  std::vector<UINT> messages = {WM_APP, RegisterWindowMessageW(L"VantrellAsyncMessage"), WM_USER + 1002,
                                WM_USER + 1000};
  for (int i = 1; i < argc; ++i) {
    if (!wcscmp(argv[i], L"--content-views")) {
      contentViews = true;
      continue;
    }
    if (i + 1 == argc) break;
    if (!wcscmp(argv[i], L"--seconds")) seconds = _wtof(argv[i + 1]);
    if (!wcscmp(argv[i], L"--tickets")) tickets = _wtol(argv[i + 1]);
    if (!wcscmp(argv[i], L"--messages")) {
      messages.clear();
      for (wchar_t* next = argv[i + 1]; *next;) messages.push_back(wcstoul(next + (*next == L','), &next, 10));
    }
    ++i;
  }
  SetConsoleCtrlHandler(OnControl, TRUE);
  IsStopped();  // Gives the thread its queue, so that WM_QUIT can reach it.

  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  long long sent = 0;
  bool atWork = false;
  do {
    const std::vector<HWND> windows = FindTargets(contentViews);
    if (windows.empty()) Sleep(10);
    for (long ticket = 1; ticket <= tickets && !IsStopped(); ++ticket) {
      for (const HWND window : windows) {
        for (const UINT message : messages) sent += Deliver(window, message, ticket);
      }
      if (sent > 0 && !std::exchange(atWork, true)) {
        std::fputs("stranger: at work\n", stderr);
        std::fflush(stderr);
      }
    }
  } while (!IsStopped() && elapsed() < seconds);

  std::printf("stranger: %lld messages\n", sent);
  return 0;
}
