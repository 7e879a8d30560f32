#include "canvas.h"

#include <algorithm>

#include "utf.h"

namespace engine {
namespace {

constexpr size_t kMostLines = 200;
constexpr int kMargin = 12;
constexpr int kTitleHeight = 32;
constexpr int kLineHeight = 20;

HFONT MakeFont(int height, int weight) {
  return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_SWISS, L"Arial");
}

COLORREF InkOn(COLORREF background) {
  const bool isDark = GetRValue(background) + GetGValue(background) + GetBValue(background) < 3 * 128;
  return isDark ? RGB(235, 235, 235) : RGB(20, 20, 20);
}

// Draws on a window of another process. It goes through that window's top-level window, because Wine shows nothing that
// a stranger draws on a window that was moved there from the top.
class ForeignDevice {
 public:
  explicit ForeignDevice(HWND window) : m_root(GetAncestor(window, GA_ROOT)) {
    const HRGN visible = CreateRectRgn(0, 0, 0, 0);
    const HDC own = GetDC(window);
    GetRandomRgn(own, visible, SYSRGN);
    ReleaseDC(window, own);
    m_device = GetDCEx(m_root, visible, DCX_CACHE | DCX_INTERSECTRGN);  // takes the region over
    POINT origin{};
    MapWindowPoints(window, m_root, &origin, 1);
    SetViewportOrgEx(m_device, origin.x, origin.y, nullptr);
  }
  ForeignDevice(const ForeignDevice&) = delete;
  ~ForeignDevice() { ReleaseDC(m_root, m_device); }

  operator HDC() const { return m_device; }

 private:
  const HWND m_root;
  HDC m_device;
};

// A bitmap that a page is composed on before it is copied out in one piece. Wine holds back the glyphs of a text drawn
// on a window of another process until the next text is drawn there, so the last row drawn straight onto the window
// would not show; a copy is not held back, and nothing flickers either.
class OffscreenDevice {
 public:
  OffscreenDevice(HDC target, const RECT& area)
      : m_device(CreateCompatibleDC(target)),
        m_bitmap(CreateCompatibleBitmap(target, area.right, area.bottom)),
        m_replaced(SelectObject(m_device, m_bitmap)) {}
  OffscreenDevice(const OffscreenDevice&) = delete;
  ~OffscreenDevice() {
    SelectObject(m_device, m_replaced);
    DeleteObject(m_bitmap);
    DeleteDC(m_device);
  }

  operator HDC() const { return m_device; }

 private:
  const HDC m_device;
  const HBITMAP m_bitmap;
  const HGDIOBJ m_replaced;
};

}  // namespace

void Canvas::SetTitle(const std::string& title) {
  const std::lock_guard lock(m_mutex);
  m_title = script::Widen(title);
}

void Canvas::AddLine(const std::string& line) {
  const std::lock_guard lock(m_mutex);
  m_lines.push_back(script::Widen(line));
  if (m_lines.size() > kMostLines) m_lines.pop_front();
}

void Canvas::Draw() {
  RECT area;
  if (!IsWindowVisible(m_contentView) || !GetClientRect(m_contentView, &area)) return;
  static const HFONT titleFont = MakeFont(18, FW_BOLD);
  static const HFONT lineFont = MakeFont(14, FW_NORMAL);

  const std::lock_guard lock(m_mutex);
  const ForeignDevice window(m_contentView);
  const OffscreenDevice device(window, area);
  SetBkColor(device, m_background);
  SetTextColor(device, InkOn(m_background));

  int top = 0;
  const auto drawRow = [&](const std::wstring& text, int height) {
    const RECT row{0, top, area.right, top + height};
    ExtTextOutW(device, kMargin, top, ETO_OPAQUE, &row, text.data(), text.size(), nullptr);
    top += height;
  };
  drawRow({}, kMargin);
  SelectObject(device, titleFont);
  drawRow(m_title, kTitleHeight);
  SelectObject(device, lineFont);
  const int fitting = std::clamp<int>((area.bottom - top) / kLineHeight, 0, m_lines.size());
  for (auto line = m_lines.end() - fitting; line != m_lines.end(); ++line) drawRow(*line, kLineHeight);
  drawRow({}, area.bottom - top);
  BitBlt(window, 0, 0, area.right, area.bottom, device, 0, 0, SRCCOPY);
}

}  // namespace engine
