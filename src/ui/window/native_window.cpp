#include "ui/window/native_window.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ui/window/content_view.h"
#include "ui/window/window_messages.h"

namespace tovi::services::ui::window {
namespace {

constexpr int kMaxTitleLength = 1023;
constexpr int kMaxClassNameLength = 259;
constexpr wchar_t kFrameClassName[] = L"VANTRELL_UI_NATIVE_WINDOW_CLASS_NAME";

bool IsPanelFrame(HWND window) {
  std::array<wchar_t, kMaxClassNameLength + 1> name = {};
  GetClassNameW(window, name.data(), name.size());
  return std::wstring_view(name.data()) == kFrameClassName;
}

RECT MonitorRectOf(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcMonitor;
}

}  // namespace

NativeWindow::NativeWindow(IApplicationCallbacks* callbacks)
    : m_callbacks(callbacks), m_primaryMonitor(MonitorRectOf(nullptr)) {}

bool NativeWindow::Create(const WindowDescriptor& descriptor) {
  m_unloadOnClose = descriptor.unloadOnClose;
  const bool created = m_frame.Create({.className = kFrameClassName,
                                       .procedure = NativeWindowProc,
                                       .classStyle = CS_DBLCLKS,
                                       .background = GetSysColorBrush(COLOR_WINDOW),
                                       .style = GetWindowStyle(descriptor.resizable),
                                       .extendedStyle = GetExtendedWindowStyle(),
                                       .x = descriptor.geometry.x,
                                       .y = descriptor.geometry.y,
                                       .width = descriptor.geometry.width,
                                       .height = descriptor.geometry.height,
                                       .parent = GetOwnerWindow()});
  if (!created) return false;
  SetWindowLongPtrW(GetHwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return true;
}

void NativeWindow::SetContentWindow(HWND content) {
  m_content = m_expectedContent = content;
  SetParent(content, GetHwnd());
}

void NativeWindow::CloseWindow() {
  const HWND frame = GetHwnd();
  if (!frame) return;
  VCLog::Info("NativeWindow::CloseWindow: destroy native window...");
  SetWindowLongPtrW(frame, GWLP_USERDATA, 0);
  const DWORD error = m_frame.Destroy().destroyWindow;
  if (error == 0) return;
  VCLog::Warn("NativeWindow::CloseWindow: failed to close native window, handle %d, errno %d, post WM_CLOSE!",
              HandleToLong(frame), error);
  PostMessageW(frame, WM_CLOSE, 0, 0);
}

Bounds NativeWindow::GetBounds() const { return ScreenBoundsOf(GetHwnd()); }

void NativeWindow::SetBounds(const Bounds& bounds) {
  MoveWindow(GetHwnd(), bounds.x, bounds.y, bounds.width, bounds.height, TRUE);
}

void NativeWindow::SetMaximumSize(Size size) { m_maximumSize = ScaleRounded(size, m_scaleFactor); }

void NativeWindow::SetMinimumSize(Size size) { m_minimumSize = ScaleRounded(size, m_scaleFactor); }

void NativeWindow::Activate() {
  const HWND frame = GetHwnd();
  const HWND content = m_content;
  if (!frame) return;
  ShowWindow(frame, SW_SHOW);
  ShowWindow(content, SW_SHOW);
  SetActiveWindow(frame);
  if (content) SetFocus(content);
}

bool NativeWindow::IsVisible() const { return IsWindowVisible(GetHwnd()); }

void NativeWindow::SetVisible(bool visible) { ShowWindow(GetHwnd(), visible ? SW_SHOW : SW_HIDE); }

std::string NativeWindow::GetTitle() const { return GetTextOf(GetHwnd()); }

void NativeWindow::SetTitle(const std::string& title) { SetTextOf(GetHwnd(), title); }

void NativeWindow::SetContentSize(Size size) {
  Bounds bounds = FrameBoundsFor(size);
  if (bounds.height > m_primaryMonitor.bottom) {
    bounds.y = 0;
    bounds.height = m_primaryMonitor.bottom;
  }
  if (bounds.width > m_primaryMonitor.right) {
    bounds.x = 0;
    bounds.width = m_primaryMonitor.right;
  }
  SetBounds(bounds);
}

void NativeWindow::CenterWindow() {
  const RECT monitor = MonitorRectOf(GetHwnd());
  const Size size = ScaleTruncated(GetBounds().GetSize(), m_scaleFactor);
  SetWindowPos(GetHwnd(), nullptr, monitor.left + (monitor.right - monitor.left - size.width) / 2,
               monitor.top + (monitor.bottom - monitor.top - size.height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string NativeWindow::GetOwnerWindowClassName() const {
  std::array<wchar_t, kMaxClassNameLength + 1> name = {};
  GetClassNameW(GetOwnerWindow(), name.data(), name.size());
  return VCString::FromUTF16(name.data())->ToUTF8();
}

void NativeWindow::ResizeContent(Size size) { SetBounds(FrameBoundsFor(size)); }

HWND NativeWindow::GetOwnerWindow() const {
  void* mainWindow = nullptr;
  if (m_callbacks->GetAppMainWindow(&mainWindow) == VantrellErrorCode_success && mainWindow)
    return static_cast<HWND>(mainWindow);

  HWND top = nullptr;
  // Up the true parents first: a content view is no child window, and its owner would be none.
  for (HWND next = GetActiveWindow(); next; next = GetWindow(top, GW_OWNER)) top = GetAncestor(next, GA_ROOT);
  // Another panel's frame would take this one with it when it closes.
  return IsPanelFrame(top) ? nullptr : top;
}

void NativeWindow::PostToContent(UINT message, WPARAM wParam, LPARAM lParam) const {
  // A null window would stand for the host's own message loop.
  if (m_content) PostMessageW(m_content, message, wParam, lParam);
}

std::string NativeWindow::GetTextOf(HWND window) {
  std::array<wchar_t, kMaxTitleLength + 1> text = {};
  GetWindowTextW(window, text.data(), text.size());
  return VCString::FromUTF16(text.data())->ToUTF8();
}

void NativeWindow::SetTextOf(HWND window, const std::string& text) {
  SetWindowTextW(window, VCString::FromUTF8(text)->UTF16());
}

LRESULT CALLBACK NativeWindow::NativeWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  if (auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(frame, GWLP_USERDATA)))
    GuardedInPool("NativeWindowProc", [&] { handled = self->HandleWindowEvent(message, wParam, lParam); });
  return handled ? 1 : DefWindowProcW(frame, message, wParam, lParam);
}

bool NativeWindow::HandleWindowEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO:
      LimitTrackingSizes(*reinterpret_cast<MINMAXINFO*>(lParam));
      return false;
    case WM_SIZE:
      ResizeWindow(m_content, {LOWORD(lParam), HIWORD(lParam)});
      return false;
    case WM_PAINT:
    case WM_EXITSIZEMOVE:
    case WM_MOUSEWHEEL:
      PostToContent(message, wParam, lParam);
      return false;
    case WM_ERASEBKGND:
    case WM_NCRBUTTONDOWN:
      return true;
    case kNcPointerDownMessage:
    case kNcPointerUpMessage:
      Activate();
      return false;
    case WM_CLOSE:
      VCLog::Info("NativeWindow::HandleWindowEvent: received WM_CLOSE");
      CloseFrame();
      return true;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) return false;
      CloseFrame();
      return true;
    default:
      return false;
  }
}

void NativeWindow::LimitTrackingSizes(MINMAXINFO& limits) const {
  if (m_maximumSize) limits.ptMaxTrackSize = {m_maximumSize->width, m_maximumSize->height};
  if (m_minimumSize) limits.ptMinTrackSize = {m_minimumSize->width, m_minimumSize->height};
  limits.ptMinTrackSize.x = std::min(limits.ptMinTrackSize.x, m_primaryMonitor.right);
  limits.ptMinTrackSize.y = std::min(limits.ptMinTrackSize.y, m_primaryMonitor.bottom);
}

void NativeWindow::CloseFrame() {
  const HWND contentToTell = GetUnloadOnClose() ? m_expectedContent : nullptr;
  ShowWindow(GetHwnd(), SW_HIDE);
  if (contentToTell) ContentView::PostCloseRequest(contentToTell, kClosedByFrame);
}

Bounds NativeWindow::FrameBoundsFor(Size contentSize) const {
  const Bounds frame = GetBounds();
  const Size client = ScaleRounded(contentSize, m_scaleFactor);
  const Size borders = NonClientSizeOf(GetHwnd());
  return {frame.x, frame.y, client.width + borders.width, client.height + borders.height};
}

}  // namespace tovi::services::ui::window
