// The windows of a test's host application.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "vantrell/vantrell.h"

namespace test {

struct WindowMessage {
  UINT number;
  WPARAM wParam = 0;
  LPARAM lParam = 0;

  bool operator==(const WindowMessage&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const WindowMessage& message);
};

// A plain window that remembers what it was sent.
class RecordingWindow {
 public:
  static constexpr char kClassName[] = "RecordingWindow";

  explicit RecordingWindow(DWORD style = WS_POPUP, RECT bounds = {0, 0, 100, 100}, HWND parent = nullptr);
  RecordingWindow(const RecordingWindow&) = delete;
  ~RecordingWindow();

  operator HWND() const { return m_window; }
  // Dispatches the thread's messages, then hands over all that the window has received since the last call.
  std::vector<WindowMessage> Take();

  // Sees every message before the default processing does.
  std::function<void(const WindowMessage&)> onMessage;

 private:
  static LRESULT CALLBACK Record(HWND window, UINT number, WPARAM wParam, LPARAM lParam);

  std::vector<WindowMessage> m_messages;
  HWND m_window;
};

// What a host lends through GetPanel: a floating palette of the stand-in library for each extension, which is destroyed
// when the library closes it.
class PanelWindows {
 public:
  PanelWindows() { s_current = this; }
  PanelWindows(const PanelWindows&) = delete;
  ~PanelWindows();

  // The extension's window. A palette is made at the first request, hidden and 200 by 150.
  HWND Of(const std::string& extensionId);
  // Lends a window of the caller's instead, which stays when it is closed.
  void Lend(const std::string& extensionId, HWND window) { m_lent[extensionId] = window; }

  int GetPanel(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks);

  // The extensions whose windows the library has closed, in order.
  std::vector<std::string> closed;

 private:
  static void Close(const char* extensionId);

  static inline PanelWindows* s_current;
  std::map<std::string, HWND> m_palettes;
  std::map<std::string, HWND> m_lent;
};

// The window's client size, as in "300x200".
std::string ClientSizeText(HWND window);
// The window's text in UTF-16.
std::wstring TextOfWindow(HWND window);
// A palette's label; 0 is the one that it shows.
std::wstring LabelOfPalette(HWND palette, int index = 0);

}  // namespace test
