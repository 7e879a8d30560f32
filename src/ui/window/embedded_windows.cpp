#include "ui/window/embedded_windows.h"

#include <functional>

namespace tovi::services::ui::window {
namespace {

constexpr ZELCode kDashboardEvents[] = {kZELEventVisibilityChanged, kZELEventBoundsChanged};

void ShowAndActivate(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetActiveWindow(window);
}

}  // namespace

EmbeddedNativeWindow::EmbeddedNativeWindow(IApplicationCallbacks* callbacks)
    : HostedNativeWindow(callbacks, "EmbeddedNativeWindow") {}

void EmbeddedNativeWindow::SetContentWindow(HWND content) {
  m_content = content;
  SetParent(content, m_hostWindow);
}

void EmbeddedNativeWindow::Activate() {
  static const UINT requestActivate = RegisterWindowMessageW(L"com.corlo.vantrell.html.request-activate");
  const HWND hostWindow = m_hostWindow;
  const HWND content = m_content;
  if (!hostWindow) return;
  ShowAndActivate(hostWindow);
  PostMessageW(hostWindow, requestActivate, 0, 0);
  ShowWindow(content, SW_SHOW);
}

void EmbeddedNativeWindow::SetContentSize(Size size) {
  if (m_content) ResizeWindow(m_content, TakePendingSize().value_or(size));
}

void EmbeddedNativeWindow::HandleHostWindowEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE)
    SetContentSize(ClientSizeOf(m_hostWindow));
  else
    HostedNativeWindow::HandleHostWindowEvent(message, wParam, lParam);
}

DashboardNativeWindow::DashboardNativeWindow(IApplicationCallbacks* callbacks)
    : HostedNativeWindow(callbacks, "DashboardNativeWindow") {}

void DashboardNativeWindow::Activate() {
  const HWND content = m_content;
  if (!m_hostWindow) return;
  ShowAndActivate(m_hostWindow);
  ShowWindow(content, SW_SHOW);
}

void DashboardNativeWindow::OnHostWindowTaken(const Bounds&) {
  SubscribeToHostEvents(kDashboardEvents, std::bind_front(&DashboardNativeWindow::OnVisibilityEvent, this));
}

int DashboardNativeWindow::OnVisibilityEvent(ZELCode event, ZELDictionary dictionary) {
  if (event == kZELEventVisibilityChanged) return FollowVisibility(dictionary);
  FillHostWindow();
  return kZELEventNotHandled;  // The host's own handlers need the new bounds too.
}

void DashboardNativeWindow::FillHostWindow() {
  if (m_content && m_hostWindow) ResizeWindow(m_content, ClientSizeOf(m_hostWindow));
}

}  // namespace tovi::services::ui::window
