// Palettes as real windows. Each sits three levels below its dock, as the library's callers expect.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "palette/host_events.h"
#include "palette/palette_host.h"

#include <oleauto.h>

namespace {

constexpr int kDockAnchorDocked = 1;
constexpr int kLevelsBelowDock = 3;
constexpr int kLabelStripHeight = 22;
constexpr wchar_t kWidgetClassName[] = L"ZELWidget";

struct Palette {
  HWND dock = nullptr;
  ZELSize minimum = {1, 1};
  ZELSize maximum = {4096, 4096};
  std::array<std::wstring, 2> labels;
};

std::map<ZELWidget, Palette> g_palettes;
ZELWidget g_workspace = nullptr;
ZELWidget g_welcomeScreen = nullptr;
bool g_uiIsActive = true;

Palette* Find(ZELWidget widget) {
  const auto found = g_palettes.find(widget);
  return found == g_palettes.end() ? nullptr : &found->second;
}

template <typename Action>
int WithPalette(ZELWidget widget, Action action) {
  Palette* palette = Find(widget);
  if (!palette) return kFailed;
  action(*palette);
  return 0;
}

bool IsLabelIndex(int index) { return index == 0 || index == 1; }

int GiveWidget(ZELWidget widget, ZELWidget* out) {
  if (!IsWindow(widget)) return kFailed;
  *out = widget;
  return 0;
}

void PaintLabelStrip(HWND dock, const std::wstring& label) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(dock, &paint);
  RECT strip;
  GetClientRect(dock, &strip);
  strip.bottom = kLabelStripHeight;
  FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
  InflateRect(&strip, -8, 0);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, label.c_str(), -1, &strip, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  EndPaint(dock, &paint);
}

LRESULT CALLBACK WidgetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) g_palettes.erase(window);
  if (message == WM_SHOWWINDOW)
    WithPalette(window, [&](Palette& palette) { ShowWindow(palette.dock, wParam ? SW_SHOWNA : SW_HIDE); });
  if (message == WM_PAINT) {
    for (const auto& [widget, palette] : g_palettes)
      if (palette.dock == window) PaintLabelStrip(window, palette.labels[0]);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The class is registered for as long as the library is loaded, since its procedure lives here.
class WidgetClass {
 public:
  WidgetClass() {
    WNDCLASSW description = {};
    description.style = CS_HREDRAW;
    description.lpfnWndProc = WidgetWindowProc;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hCursor = LoadCursor(nullptr, IDC_ARROW);
    description.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    description.lpszClassName = kWidgetClassName;
    RegisterClassW(&description);
  }
  ~WidgetClass() { UnregisterClassW(kWidgetClassName, GetModuleHandleW(nullptr)); }
};

HWND CreateWidget(HWND parent, DWORD style, int x, int y) {
  static const WidgetClass widgetClass;
  return CreateWindowExW(parent ? 0 : WS_EX_TOOLWINDOW, kWidgetClassName, nullptr, style | WS_CLIPCHILDREN, x, y, 0, 0,
                         parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void Resize(ZELWidget palette, HWND dock, int width, int height) {
  constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(dock, nullptr, 0, 0, width, height + kLabelStripHeight, kSizeOnly);
  for (HWND level = palette; level && level != dock; level = GetParent(level))
    SetWindowPos(level, nullptr, 0, 0, width, height, kSizeOnly);
}

}  // namespace

ZELWidget ZELHostCreatePalette(HWND parent, int x, int y, int width, int height) {
  const HWND dock = CreateWidget(parent, parent ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP, x, y);
  HWND palette = dock;
  for (int level = 1; level <= kLevelsBelowDock && palette; ++level) {
    const DWORD style = level == kLevelsBelowDock ? WS_CHILD : WS_CHILD | WS_VISIBLE;
    palette = CreateWidget(palette, style, 0, level == 1 ? kLabelStripHeight : 0);
  }
  if (!palette) {
    DestroyWindow(dock);
    return nullptr;
  }
  g_palettes[palette].dock = dock;
  Resize(palette, dock, width, height);
  return palette;
}

void ZELHostDestroyPalette(ZELWidget widget) {
  WithPalette(widget, [](Palette& palette) { DestroyWindow(palette.dock); });
}

void ZELHostSetPaletteLimits(ZELWidget widget, ZELSize minimum, ZELSize maximum) {
  WithPalette(widget, [&](Palette& palette) {
    palette.minimum = minimum;
    palette.maximum = maximum;
  });
}

void ZELHostSetVisible(ZELWidget widget, bool visible) {
  const bool wasVisible = IsWindowVisible(widget);
  ShowWindow(widget, visible ? SW_SHOWNA : SW_HIDE);
  if (const bool isVisible = IsWindowVisible(widget); isVisible != wasVisible) RaiseVisibilityEvent(widget, isVisible);
}

void ZELHostSetWorkspace(HWND workspace, ZELWidget welcomeScreen) {
  g_workspace = workspace;
  g_welcomeScreen = welcomeScreen;
}

bool ZELHostIsUIActive() { return g_uiIsActive; }

int ZELPaletteShow(ZELWidget widget, int activate) {
  if (!Find(widget)) return kFailed;
  ZELHostSetVisible(widget, true);
  if (activate) SetActiveWindow(GetAncestor(widget, GA_ROOT));
  return 0;
}

int ZELPaletteGetSize(ZELWidget widget, ZELSize* size) {
  RECT client;
  if (!Find(widget) || !GetClientRect(widget, &client)) return kFailed;
  *size = {static_cast<float>(client.right), static_cast<float>(client.bottom)};
  return 0;
}

int ZELPaletteGetMinimumSize(ZELWidget widget, ZELSize* size) {
  return WithPalette(widget, [&](Palette& palette) { *size = palette.minimum; });
}

int ZELPaletteGetMaximumSize(ZELWidget widget, ZELSize* size) {
  return WithPalette(widget, [&](Palette& palette) { *size = palette.maximum; });
}

int ZELPaletteChangePreferredSizes(ZELWidget widget, const ZELSize* size) {
  return WithPalette(widget, [&](Palette& palette) {
    Resize(widget, palette.dock,
           static_cast<int>(std::clamp(size->width, palette.minimum.width, palette.maximum.width)),
           static_cast<int>(std::clamp(size->height, palette.minimum.height, palette.maximum.height)));
  });
}

int ZELPaletteCopyLabel(ZELWidget widget, int index, wchar_t** label) {
  if (!IsLabelIndex(index)) return kFailed;
  return WithPalette(widget, [&](Palette& palette) { *label = SysAllocString(palette.labels[index].c_str()); });
}

int ZELPaletteChangeLabel(ZELWidget widget, int index, const wchar_t* label) {
  if (!IsLabelIndex(index)) return kFailed;
  return WithPalette(widget, [&](Palette& palette) {
    palette.labels[index] = label;
    InvalidateRect(palette.dock, nullptr, FALSE);
  });
}

int ZELWidgetGetEffectiveVisibility(ZELWidget widget, uint8_t* visible) {
  if (!IsWindow(widget)) return kFailed;
  *visible = IsWindowVisible(widget) ? 1 : 0;
  return 0;
}

int ZELWidgetGetParent(ZELWidget widget, ZELWidget* parent) { return GiveWidget(GetParent(widget), parent); }

int ZELGetWorkspaceTarget(ZELWidget* workspace) { return GiveWidget(g_workspace, workspace); }

int ZELWorkspaceGetWelcomeScreen(ZELWidget* widget) { return GiveWidget(g_welcomeScreen, widget); }

int ZELDockGetAnchor(ZELWidget dock, int* anchor) {
  if (!IsWindow(dock)) return kFailed;
  *anchor = GetParent(dock) ? kDockAnchorDocked : kZELDockAnchorFloating;
  return 0;
}

int ZELDockGetPreferredOrigin(ZELWidget dock, ZELPoint* origin) {
  RECT bounds;
  if (!GetWindowRect(dock, &bounds)) return kFailed;
  *origin = {static_cast<float>(bounds.left), static_cast<float>(bounds.top)};
  return 0;
}

int ZELUIChangeIsActive(int active) {
  g_uiIsActive = active != 0;
  return 0;
}
