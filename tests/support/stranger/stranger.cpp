// stranger.exe [--seconds S] [--tickets N] [--messages M,...] [--classes C,...]: another program on the desktop, which
// knows the class names of the library's windows and the numbers of their messages, and nothing else.
//
// Until S seconds have passed (without --seconds, until it is stopped; at least one round) it finds every window of
// those classes (the library's hidden windows, or the classes given, where "{uuid}" stands for every class named by a
// UUID: the panels' content views, named by their engines' ids), at the top level, among their children and among
// the message-only ones, and gives each of them each message with every
// ticket from 1 to N (10000 unless told otherwise): sent with the odd ones and posted with the even ones. WM_COPYDATA
// is always sent, with the text "stranger<ticket>&&&forged". When the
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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::vector<std::wstring> g_classes = {L"tovi.services.ui.html.MessageHwndClassName", L"OLK_MESSAGE_WINDOW",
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
  if (message == WM_COPYDATA) {
    // Only sent, and with a text of the library's form for the callback named by the ticket.
    std::string text = "stranger" + std::to_string(ticket) + "&&&forged";
    COPYDATASTRUCT data = {0, static_cast<DWORD>(text.size() + 1), text.data()};
    return SendMessageTimeoutW(window, message, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                               kLongestSendMilliseconds, &result) != 0;
  }
  if (ticket % 2 == 0) return PostMessageW(window, message, 0, ticket);
  return SendMessageTimeoutW(window, message, 0, ticket, SMTO_ABORTIFHUNG, kLongestSendMilliseconds, &result) != 0;
}

bool IsNamedByAUuid(std::wstring_view name) {
  if (name.size() != 36) return false;
  for (size_t at = 0; at < name.size(); ++at) {
    if ((at == 8 || at == 13 || at == 18 || at == 23) ? name[at] != L'-' : !iswxdigit(name[at])) return false;
  }
  return true;
}

bool IsOfTheClasses(const wchar_t* name) {
  return std::ranges::count(g_classes, name) || (std::ranges::count(g_classes, L"{uuid}") && IsNamedByAUuid(name));
}

// Adds the window, when it is of one of the classes, to the windows in `found`. Goes on with the enumeration.
BOOL CALLBACK Consider(HWND window, LPARAM found) {
  auto& windows = *reinterpret_cast<std::vector<HWND>*>(found);
  wchar_t name[257];
  if (GetClassNameW(window, name, std::size(name)) && IsOfTheClasses(name) && !std::ranges::count(windows, window))
    windows.push_back(window);
  return TRUE;
}

BOOL CALLBACK ConsiderWithChildren(HWND window, LPARAM found) {
  Consider(window, found);
  EnumChildWindows(window, Consider, found);
  return TRUE;
}

std::vector<HWND> FindTargets() {
  std::vector<HWND> windows;
  const auto found = reinterpret_cast<LPARAM>(&windows);
  for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));)
    Consider(window, found);
  EnumWindows(ConsiderWithChildren, found);
  return windows;
}

// The items of a list such as "1,2,3".
std::vector<std::wstring> Split(const wchar_t* list) {
  std::vector<std::wstring> items;
  for (std::wstring_view rest = list; !rest.empty();) {
    const size_t end = std::min(rest.find(L','), rest.size());
    items.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return items;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  double seconds = std::numeric_limits<double>::infinity();
  long tickets = 10000;
  // Those that could once take a ticket without running anything come first.
  std::vector<UINT> messages = {WM_APP, RegisterWindowMessageW(L"VantrellAsyncMessage"), WM_USER + 1002,
                                WM_USER + 1000};
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!wcscmp(argv[i], L"--seconds")) seconds = _wtof(argv[i + 1]);
    if (!wcscmp(argv[i], L"--tickets")) tickets = _wtol(argv[i + 1]);
    if (!wcscmp(argv[i], L"--messages")) {
      messages.clear();
      for (const std::wstring& number : Split(argv[i + 1])) messages.push_back(std::stoul(number));
    }
    if (!wcscmp(argv[i], L"--classes")) g_classes = Split(argv[i + 1]);
  }
  SetConsoleCtrlHandler(OnControl, TRUE);
  IsStopped();  // Gives the thread its queue, so that WM_QUIT can reach it.

  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  long long sent = 0;
  bool atWork = false;
  do {
    const std::vector<HWND> windows = FindTargets();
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
