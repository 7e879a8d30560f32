#include "ui/window/dialog_windows.h"

// After windows.h.
#include <commctrl.h>

#include <algorithm>
#include <ranges>
#include <vector>

#include "platform/palette_library.h"
#include "ui/window/content_view.h"
#include "ui/window/window_messages.h"

namespace tovi::services::ui::window {
namespace {

constexpr char kModalProcName[] = "tovi::vantrell::ui::window::MODAL_PROC_NAME";
constexpr char kModelessProcName[] = "tovi::vantrell::ui::window::MODELESS_PROC_NAME";

DWORD DialogStyle(bool resizable) { return WS_CAPTION | WS_SYSMENU | (resizable ? WS_THICKFRAME : 0); }

bool IsEscape(UINT message, WPARAM wParam) { return message == WM_KEYDOWN && wParam == VK_ESCAPE; }

// The modal frames that hold their owner's input, in the order in which they took it.
std::vector<const ModalNativeWindow*>& Holders() {
  static std::vector<const ModalNativeWindow*> s_holders;
  return s_holders;
}

}  // namespace

void ModalNativeWindow::TakeInputFrom(HWND owner) const {
  if (!owner) return;
  if (!std::ranges::count(Holders(), this)) Holders().push_back(this);
  EnableWindow(owner, FALSE);
  ZELUIChangeIsActive(0);
}

void ModalNativeWindow::GiveInputBackTo(HWND owner) const {
  if (!owner) return;
  std::erase(Holders(), this);
  // Another modal frame of the same owner keeps it disabled, and is next in line for the input.
  const auto other = std::ranges::find_if(Holders() | std::views::reverse,
                                          [&](const ModalNativeWindow* holder) { return holder->m_owner == owner; });
  if (other != Holders().rend()) {
    SetActiveWindow((*other)->GetHwnd());
    return;
  }
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  ZELUIChangeIsActive(1);
}

ModalNativeWindow::~ModalNativeWindow() { std::erase(Holders(), this); }

bool ModalNativeWindow::Create(const WindowDescriptor& descriptor) {
  if (!NativeWindow::Create(descriptor)) return false;
  m_frameHandler.emplace(std::bind_front(&ModalNativeWindow::HandleModalFrameEvent, this));
  m_frameHandler->Attach(GetHwnd(), kModalProcName);
  return true;
}

void ModalNativeWindow::SetContentWindow(HWND content) {
  // The engine may announce its content again, as when its page reloads, and a window can be hooked only once.
  if (content == m_content) return;
  m_contentHandler.emplace(HandleModalContentEvent);
  m_contentHandler->Attach(content, kModalProcName);
  NativeWindow::SetContentWindow(content);
}

void ModalNativeWindow::CloseWindow() {
  if (!m_frameHandler) return;
  GiveInputBackTo(m_owner);
  m_contentHandler.reset();
  m_frameHandler.reset();
  NativeWindow::CloseWindow();
}

void ModalNativeWindow::SetVisible(bool visible) {
  const bool appears = visible && !IsVisible();
  // Showing or hiding runs the host's code, which may unload the panel, so the input goes back first.
  if (!appears) GiveInputBackTo(m_owner);
  NativeWindow::SetVisible(visible);
}

DWORD ModalNativeWindow::GetWindowStyle(bool resizable) const { return WS_CLIPSIBLINGS | DialogStyle(resizable); }

LRESULT ModalNativeWindow::HandleModalFrameEvent(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && wParam == WA_ACTIVE)
    TakeInputFrom(m_owner);
  else if (message == WM_CLOSE || IsEscape(message, wParam))
    GiveInputBackTo(m_owner);
  return DefSubclassProc(frame, message, wParam, lParam);
}

LRESULT ModalNativeWindow::HandleModalContentEvent(HWND content, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsEscape(message, wParam)) ContentView::PostCloseRequest(content, kClosedByEscape);
  return DefSubclassProc(content, message, wParam, lParam);
}

bool ModelessNativeWindow::Create(const WindowDescriptor& descriptor) {
  if (!NativeWindow::Create(descriptor)) return false;
  m_frameHandler.emplace(std::bind_front(&ModelessNativeWindow::HandleModelessWindowEvent, this));
  m_frameHandler->Attach(GetHwnd(), kModelessProcName);
  return true;
}

void ModelessNativeWindow::CloseWindow() {
  if (!m_frameHandler) return;
  m_frameHandler.reset();
  NativeWindow::CloseWindow();
  if (m_owner) SetActiveWindow(m_owner);
}

DWORD ModelessNativeWindow::GetWindowStyle(bool resizable) const { return DialogStyle(resizable); }

LRESULT ModelessNativeWindow::HandleModelessWindowEvent(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE && m_owner) {
    VCLog::Info("ModelessNativeWindow::HandleModelessWindowEvent: received WM_CLOSE");
    SetActiveWindow(m_owner);
  } else if (message == WM_KEYDOWN || message == WM_KEYUP) {
    // An active frame without an owner finds itself, and the key would go round for ever.
    if (const HWND owner = GetOwnerWindow(); owner && owner != frame) PostMessageW(owner, message, wParam, lParam);
  }
  return DefSubclassProc(frame, message, wParam, lParam);
}

}  // namespace tovi::services::ui::window
