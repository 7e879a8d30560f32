// The sample's main window: an Extensions menu that the library fills, a Host menu that sends the sample's requests to
// the extensions, and a list of what the host has heard from them.
#pragma once

#include <windows.h>

#include "sample_host.h"

namespace sample {

class MainWindow {
 public:
  static constexpr wchar_t kTitle[] = L"Vantrell sample";

  MainWindow();
  MainWindow(const MainWindow&) = delete;
  ~MainWindow();

  operator HWND() const { return m_window; }

  // Shows the host's menus and what it hears from now on.
  void Follow(SampleHost& host);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void FillExtensionsMenu();
  void OnCommand(UINT command);
  void Paint();

  HWND m_window = nullptr;
  HMENU m_extensionsMenu = nullptr;
  SampleHost* m_host = nullptr;
};

}  // namespace sample
