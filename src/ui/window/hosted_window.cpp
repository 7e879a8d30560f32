#include "ui/window/hosted_window.h"

// After windows.h.
#include <commctrl.h>

#include <utility>

#include "ui/window/content_view.h"
#include "ui/window/window_messages.h"

namespace tovi::services::ui::window {

HostedNativeWindow::HostedNativeWindow(IApplicationCallbacks* callbacks, const char* kind)
    : NativeWindow(callbacks), m_kind(kind), m_hook([this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // The host's window gets every message, whatever becomes of the panel's.
        GuardedInPool("HandleHostWindowEvent", [&] { HandleHostWindowEvent(message, wParam, lParam); });
        return DefSubclassProc(window, message, wParam, lParam);
      }) {}

bool HostedNativeWindow::Create(const WindowDescriptor& descriptor) {
  m_windowId = descriptor.windowId;
  m_unloadOnClose = descriptor.unloadOnClose;

  void* view = nullptr;
  VantrellHtmlViewCallbacks viewCallbacks = {};
  if (m_callbacks->GetPanel(m_windowId.c_str(), &view, &viewCallbacks) != VantrellErrorCode_success) return false;
  const auto window = static_cast<HWND>(view);
  if (!IsWindow(window) || WindowMessageHandler::IsAttached(window, m_kind)) return false;
  m_hostWindow = window;
  m_viewCallbacks = viewCallbacks;

  OnHostWindowTaken(descriptor.geometry);
  m_hook.Attach(window, m_kind);
  return true;
}

void HostedNativeWindow::SetContentWindow(HWND content) {
  // The engine may announce its content again, and by then the content window may itself be the last child.
  if (content == m_content) return;
  m_content = content;
  const HWND firstChild = GetWindow(m_hostWindow, GW_CHILD);
  SetParent(content, firstChild ? GetWindow(firstChild, GW_HWNDLAST) : m_hostWindow);
}

void HostedNativeWindow::CloseWindow() {
  // The host is free to destroy its window when it is told to close it, so it gets it back first.
  RestoreHostWindow();
  if (const auto close = std::exchange(m_viewCallbacks.Close, nullptr)) close(m_windowId.c_str());
}

Bounds HostedNativeWindow::GetBounds() const { return ScreenBoundsOf(m_hostWindow); }

void HostedNativeWindow::SetBounds(const Bounds& bounds) {
  MoveWindow(m_hostWindow, bounds.x, bounds.y, bounds.width, bounds.height, TRUE);
}

bool HostedNativeWindow::IsVisible() const { return IsWindowVisible(m_hostWindow); }

std::string HostedNativeWindow::GetTitle() const {
  const char* title = nullptr;
  const int result = m_callbacks->GetWindowTitle(m_windowId.c_str(), &title);
  if (result == host::kGetWindowTitleCallbackNotFound) return GetOwnTitle();
  return result == VantrellErrorCode_success && title ? title : "";
}

void HostedNativeWindow::SetTitle(const std::string& title) {
  if (m_callbacks->SetWindowTitle(m_windowId.c_str(), title.c_str()) == host::kSetWindowTitleCallbackNotFound)
    SetOwnTitle(title);
}

void HostedNativeWindow::HandleHostWindowEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW) PostToContent(message, wParam, lParam);
  // The host has not waited for the unload. Its widget is still there, which it will not be by then.
  if (message == WM_DESTROY) RestoreHostWindow();
}

void HostedNativeWindow::ApplyInitialGeometry(const Bounds& geometry) {
  m_boundsPending = IsVisible();
  if (!m_boundsPending) SetBounds(geometry);
}

std::optional<Size> HostedNativeWindow::TakePendingSize() {
  if (!m_boundsPending || !IsVisible()) return std::nullopt;
  m_boundsPending = false;
  return GetBounds().GetSize();
}

void HostedNativeWindow::SubscribeToHostEvents(std::span<const ZELCode> events,
                                               HostEventSubscription::Handler handler) {
  m_windowEvents.emplace(m_hostWindow, events, std::move(handler));
  if (ZELWidget workspace; ZELGetWorkspaceTarget(&workspace) == 0)
    m_workspaceEvents.emplace(workspace, kZELWorkspaceEvents,
                              [this](ZELCode, ZELDictionary) { return OnHostPanelEvent(); });
}

int HostedNativeWindow::FollowVisibility(ZELDictionary dictionary) {
  uint8_t visible = 0;
  if (ZELDictionaryGetValue(dictionary, kZELKeyVisible, kZELTypeBool, 1, 0, &visible) != 0) return kZELEventUnreadable;
  if (const HWND content = m_content) {
    ShowWindow(content, visible ? SW_SHOWNA : SW_HIDE);
    ContentView::SendVisibilityChange(content, visible);
  }
  return kZELEventHandled;
}

int HostedNativeWindow::OnHostPanelEvent() {
  if (m_content) SendMessageW(m_content, kWorkspaceEventMessage, 0, 0);
  return kZELEventHandled;
}

void HostedNativeWindow::RestoreHostWindow() {
  m_windowEvents.reset();
  m_workspaceEvents.reset();
  m_hostWindow = nullptr;
  m_hook.Detach();
}

}  // namespace tovi::services::ui::window
