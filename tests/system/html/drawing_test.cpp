// What the engine draws into a panel's content view, read back from the screen.

#include <memory>
#include <string>

#include "system/html/panel_fixture.h"

namespace test {
namespace {

int Brightness(DWORD pixel) { return (pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF); }

// The lowest row of the content view in which the screen shows ink: a pixel well darker than the view's first one,
// which is the light background of a page. -1 when there is none.
int LowestInkedRow(HWND view) {
  RECT area;
  POINT origin{};
  if (!GetClientRect(view, &area) || !ClientToScreen(view, &origin)) return -1;
  const std::shared_ptr<HDC__> screen(GetDC(nullptr), [](HDC device) { ReleaseDC(nullptr, device); });
  const std::shared_ptr<HDC__> copy(CreateCompatibleDC(screen.get()), DeleteDC);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = area.right;
  format.bmiHeader.biHeight = -area.bottom;  // from the top down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const std::shared_ptr<HBITMAP__> bitmap(CreateDIBSection(copy.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0),
                                          DeleteObject);
  if (!bitmap) return -1;
  SelectObject(copy.get(), bitmap.get());
  BitBlt(copy.get(), 0, 0, area.right, area.bottom, screen.get(), origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int y = area.bottom - 1; y >= 0; --y) {
    for (int x = 0; x < area.right; ++x)
      if (Brightness(pixels[y * area.right + x]) + 0x100 < Brightness(pixels[0])) return y;
  }
  return -1;
}

// Waits until the screen has shown ink below `row` in enough reads in a row to span several of the engine's redraws,
// so that a text that only flashes up between two of them does not count. Answers the lowest inked row.
int WaitForInkBelow(HWND view, int row) {
  int lowest = -1;
  int inARow = 0;
  const auto shownLongEnough = [&] {
    lowest = LowestInkedRow(view);
    inARow = lowest > row ? inARow + 1 : 0;
    return inARow == 10;
  };
  EXPECT_TRUE(PumpUntil(shownLongEnough)) << "below row " << row;
  return lowest;
}

class Drawing : public PanelFixture {};

TEST_F(Drawing, TheTitleAndThenEachNewestLineStayShown) {
  Start({"a"});
  Page page = Page::Open("a");
  int lowest = WaitForInkBelow(page.ContentView(), -1);
  for (const std::string line : {"one", "two"}) {
    page.Run("print('" + line + "')");
    lowest = WaitForInkBelow(page.ContentView(), lowest);
  }
}

}  // namespace
}  // namespace test
