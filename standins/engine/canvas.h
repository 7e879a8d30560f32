#pragma once

#include <windows.h>

#include <deque>
#include <mutex>
#include <string>

namespace engine {

// The page as this engine shows it: its title above the lines that it printed last. [any thread]
class Canvas {
 public:
  Canvas(HWND contentView, COLORREF background) : m_contentView(contentView), m_background(background) {}

  void SetTitle(const std::string& title);
  void AddLine(const std::string& line);
  void Draw();

 private:
  const HWND m_contentView;
  const COLORREF m_background;
  std::mutex m_mutex;
  std::wstring m_title;
  std::deque<std::wstring> m_lines;
};

}  // namespace engine
