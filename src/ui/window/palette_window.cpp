#include "ui/window/palette_window.h"

#include <oleauto.h>

#include <algorithm>
#include <utility>

namespace tovi::services::ui::window {
namespace {

constexpr int kLevelsBelowDock = 3;
constexpr ZELCode kPaletteEvents[] = {kZELEventVisibilityChanged};

void ReleaseScreenDC(HDC screen) { ReleaseDC(nullptr, screen); }

ZELSize ToPaletteSize(Size size) { return {static_cast<float>(size.width), static_cast<float>(size.height)}; }

bool CopyPictureOf(HWND window, HDC target) {
  const Owned<HDC, ReleaseScreenDC> screen(GetDC(nullptr));
  if (!screen || GetDeviceCaps(screen.get(), TECHNOLOGY) != DT_RASDISPLAY) return false;

  const auto [width, height] = ClientSizeOf(window);
  // Declared first, so that it is no longer selected when it is deleted.
  const Owned<HBITMAP, DeleteObject> picture(CreateCompatibleBitmap(screen.get(), width, height));
  const Owned<HDC, DeleteDC> canvas(CreateCompatibleDC(screen.get()));
  return picture && canvas && SelectObject(canvas.get(), picture.get()) && PrintWindow(window, canvas.get(), 0) &&
         BitBlt(target, 0, 0, width, height, canvas.get(), 0, 0, SRCCOPY);
}

}  // namespace

HtmlPanelNativeWindow::HtmlPanelNativeWindow(IApplicationCallbacks* callbacks)
    : HostedNativeWindow(callbacks, "HtmlPanelNativeWindow") {}

Bounds HtmlPanelNativeWindow::GetBounds() const {
  if (!m_hostWindow) return {};
  ZELSize size = {};
  ZELPaletteGetSize(m_hostWindow, &size);

  ZELWidget dock = m_hostWindow;
  for (int level = 0; level < kLevelsBelowDock && dock; ++level)
    if (ZELWidgetGetParent(dock, &dock) != 0) dock = nullptr;
  ZELPoint origin = {};
  if (int anchor; dock && ZELDockGetAnchor(dock, &anchor) == 0 && anchor == kZELDockAnchorFloating)
    ZELDockGetPreferredOrigin(dock, &origin);

  const auto [width, height] = TruncatedSize(size.width, size.height);
  return {static_cast<int>(origin.x), static_cast<int>(origin.y), width, height};
}

void HtmlPanelNativeWindow::SetBounds(const Bounds& bounds) {
  if (!m_hostWindow) return;
  ZELSize size = ToPaletteSize(bounds.GetSize());
  if (ZELSize minimum; ZELPaletteGetMinimumSize(m_hostWindow, &minimum) == 0)
    size = {std::max(size.width, minimum.width), std::max(size.height, minimum.height)};
  if (ZELSize maximum; ZELPaletteGetMaximumSize(m_hostWindow, &maximum) == 0)
    size = {std::min(size.width, maximum.width), std::min(size.height, maximum.height)};
  ZELPaletteChangePreferredSizes(m_hostWindow, &size);
}

void HtmlPanelNativeWindow::Activate() {
  if (!m_hostWindow) return;
  const HWND content = m_content;
  ZELPaletteShow(m_hostWindow, 1);
  if (!content) return;
  ShowWindow(content, SW_SHOW);
  SetFocus(content);
}

bool HtmlPanelNativeWindow::IsVisible() const {
  uint8_t visible = 0;
  return m_hostWindow && ZELWidgetGetEffectiveVisibility(m_hostWindow, &visible) == 0 && visible;
}

void HtmlPanelNativeWindow::SetContentSize(Size size) {
  const HWND palette = m_hostWindow;
  const HWND content = m_content;
  const float scaleFactor = m_scaleFactor;
  if (!palette || !content) return;

  const std::optional<Size> welcomeScreenSize = std::exchange(m_welcomeScreenSize, std::nullopt);
  ZELSize paletteSize = ToPaletteSize(TakePendingSize().value_or(welcomeScreenSize.value_or(size)));
  ZELPaletteChangePreferredSizes(palette, &paletteSize);
  ZELPaletteGetSize(palette, &paletteSize);
  ResizeWindow(content, TruncatedSize(paletteSize.width * scaleFactor, paletteSize.height * scaleFactor));
}

void HtmlPanelNativeWindow::DrawSnapshot(HDC target) {
  // Printing a window may send it WM_PRINTCLIENT, the very message that brought us here.
  static bool isDrawing = false;
  if (std::exchange(isDrawing, true)) return;
  if (!CopyPictureOf(m_content, target)) VCLog::Error("Error drawing window");
  isDrawing = false;
}

void HtmlPanelNativeWindow::OnHostWindowTaken(const Bounds& geometry) {
  ApplyInitialGeometry(geometry);
  SubscribeToHostEvents(kPaletteEvents, [this](ZELCode, ZELDictionary dictionary) { return OnHostEvent(dictionary); });
}

void HtmlPanelNativeWindow::HandleHostWindowEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE)
    OnPaletteResized({static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
  else
    HostedNativeWindow::HandleHostWindowEvent(message, wParam, lParam);
}

std::string HtmlPanelNativeWindow::GetOwnTitle() const {
  Owned<BSTR, SysFreeString> label;
  if (m_hostWindow) ZELPaletteCopyLabel(m_hostWindow, 0, OutPtr(label));
  return label ? VCString::FromUTF16(label.get())->ToUTF8() : "";
}

void HtmlPanelNativeWindow::SetOwnTitle(const std::string& title) {
  if (!m_hostWindow) return;
  const wchar_t* label = VCString::FromUTF8(title)->UTF16();
  for (const int index : {0, 1}) ZELPaletteChangeLabel(m_hostWindow, index, label);
}

int HtmlPanelNativeWindow::OnHostEvent(ZELDictionary dictionary) {
  const bool hasContent = m_content != nullptr;
  const int result = FollowVisibility(dictionary);
  if (result != kZELEventHandled || !hasContent)
    VCLog::Warn("Handle ZELHostEvent_WidgetEffectiveVisibilityChanged error");
  return result;
}

void HtmlPanelNativeWindow::OnPaletteResized(Size size) {
  if (m_content) {
    m_welcomeScreenSize.reset();
    if (size.width > 0 && size.height > 0) ResizeWindow(m_content, size);
  } else if (ZELWidget welcome; ZELWorkspaceGetWelcomeScreen(&welcome) == 0 && welcome == m_hostWindow) {
    m_welcomeScreenSize = size == Size{} ? std::nullopt : std::optional(size);
  }
}

}  // namespace tovi::services::ui::window
