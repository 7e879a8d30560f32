// Windows of the library's own, and the safe way to hand work to their thread. A message carries a ticket, never a
// pointer, and the ticket cannot be guessed, so no other sender can make a window procedure touch memory of its choice
// or run anything:
//
//   PostRequest(window, kRunCommand, [command] { command->Execute(); });   // any thread
//   if (auto request = TakeRequest(window, message, lParam)) (*request)(); // in the window procedure
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/base/win32.h"
#include "foundation/foundation.h"

namespace tovi {

class Mailbox;

// A window and its class, which is wide and belongs to the host's executable. The defaults give a message-only window.
struct WindowOptions {
  const wchar_t* className;
  WNDPROC procedure;
  UINT classStyle = 0;
  HBRUSH background = nullptr;
  const wchar_t* title = nullptr;
  DWORD style = 0;
  DWORD extendedStyle = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent = HWND_MESSAGE;
  void* creationData = nullptr;
};

// Owns a window. Its class is registered with the first window that needs it and unregistered with the last, so none
// outlives the library. Only get() may be called off the window's own thread.
class OwnedWindow {
 public:
  // The system's error codes, each 0 for success.
  struct Errors {
    DWORD destroyWindow = 0;
    DWORD unregisterClass = 0;
  };

  OwnedWindow();
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;
  ~OwnedWindow();

  // Replaces the window. After false, GetLastError has the reason.
  [[nodiscard]] bool Create(const WindowOptions& options);
  // Also releases the requests that the window has not taken. May be called from the window's own procedure.
  Errors Destroy();

  // Null during Create and Destroy, and while there is no window.
  HWND get() const { return m_window; }
  explicit operator bool() const { return get() != nullptr; }
  // True when its own thread has destroyed the window other than through Destroy.
  bool IsLost() const;

 private:
  std::atomic<HWND> m_window = nullptr;
  std::wstring m_className;
  std::unique_ptr<Mailbox> m_mailbox;
};

// What a hidden window of the library's does with a message that it does not handle: what the system does, except
// that WM_CLOSE, whoever sends it, changes nothing. Only the library destroys its windows. [the window's thread]
LRESULT CALLBACK HiddenWindowDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Work for a window's thread. What it holds is released there, unless the hand-over fails, when the caller's thread
// releases it.
using Request = std::move_only_function<void()>;

// Posts `message` with a ticket for the request in its lParam. False when `window` is no OwnedWindow's (any longer),
// its queue is full or no ticket could be drawn. [any thread]
bool PostRequest(HWND window, UINT message, Request request);
// The same, but waits for the window procedure. True when that took the request. [any thread]
bool SendRequest(HWND window, UINT message, Request request);

// Taken at most once, by the window it was issued for, with the message it was issued with. Nothing for any other
// ticket, which changes nothing. [the window's thread]
std::optional<Request> TakeRequest(HWND window, UINT message, LPARAM ticket);

}  // namespace tovi
