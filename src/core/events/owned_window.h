// Windows of the library's own, and the safe way to hand them an object. A message carries a ticket, never a pointer,
// so no other sender can make a window procedure touch memory of its choice:
//
//   PostObject(window, kRunCommand, command);                              // any thread
//   if (auto command = TakeObject<ICommand>(window, lParam)) ...           // in the window procedure
#pragma once

#include <atomic>
#include <memory>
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
  // Also releases the objects that the window has not taken. May be called from the window's own procedure.
  Errors Destroy();

  // Null during Create and Destroy, and while there is no window.
  HWND get() const { return m_window; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::atomic<HWND> m_window = nullptr;
  std::wstring m_className;
  std::unique_ptr<Mailbox> m_mailbox;
};

// Posts `message` with a ticket for `object` in its lParam. False when `window` is no OwnedWindow's (any longer), or
// its queue is full; the object is then let go. [any thread]
bool PostObject(HWND window, UINT message, VCPtr<IVCType> object);
// The same, but waits for the window procedure. True when that took the object. [any thread]
bool SendObject(HWND window, UINT message, VCPtr<IVCType> object);

// The object behind a ticket, once. Null for anything that this library did not hand to this window.
VCPtr<IVCType> TakeAnyObject(HWND window, LPARAM ticket);

template <class T>
VCPtr<T> TakeObject(HWND window, LPARAM ticket) {
  return As<T>(TakeAnyObject(window, ticket).get());
}

}  // namespace tovi
