#pragma once

#include <optional>
#include <span>
#include <string>

#include "ui/window/host_event_subscription.h"
#include "ui/window/message_hook.h"
#include "ui/window/native_window.h"

namespace tovi::services::ui::window {

// The base of the kinds that have no frame, but live in a window that the host lends through GetPanel. That window is
// subclassed from Create until CloseWindow, or until the host destroys it.
class HostedNativeWindow : public NativeWindow {
 public:
  bool Create(const WindowDescriptor& descriptor) final;
  void SetContentWindow(HWND content) override;
  void CloseWindow() final;
  Bounds GetBounds() const override;
  void SetBounds(const Bounds& bounds) override;
  bool IsVisible() const override;
  std::string GetTitle() const override;
  void SetTitle(const std::string& title) override;
  void ResizeContent(Size size) override { SetContentSize(size); }

 protected:
  // One host window serves at most one window of each `kind`, a static text.
  HostedNativeWindow(IApplicationCallbacks* callbacks, const char* kind);

  // Runs once the host has lent its window.
  virtual void OnHostWindowTaken(const Bounds& geometry) = 0;
  // Sees each message of the host's window before its own procedure does.
  virtual void HandleHostWindowEvent(UINT message, WPARAM wParam, LPARAM lParam);
  // Where the title is kept when the host has no callbacks for it.
  virtual std::string GetOwnTitle() const { return GetTextOf(m_hostWindow); }
  virtual void SetOwnTitle(const std::string& title) { SetTextOf(m_hostWindow, title); }

  // A hidden window takes `geometry`. A visible one keeps its size, and TakePendingSize later answers that once.
  void ApplyInitialGeometry(const Bounds& geometry);
  std::optional<Size> TakePendingSize();

  // Hands `events` of the host's window to `handler`, and passes the workspace's events on to the content window.
  void SubscribeToHostEvents(std::span<const ZELCode> events, HostEventSubscription::Handler handler);
  // Shows or hides the content window, if there is one, as a visibility event says. Answers the event's result.
  int FollowVisibility(ZELDictionary dictionary);

  HWND m_hostWindow = nullptr;

 private:
  int OnHostPanelEvent();
  void RestoreHostWindow();

  const char* const m_kind;
  WindowMessageHandler m_hook;
  std::string m_windowId;
  VantrellHtmlViewCallbacks m_viewCallbacks = {};
  bool m_boundsPending = false;
  std::optional<HostEventSubscription> m_windowEvents;
  std::optional<HostEventSubscription> m_workspaceEvents;
};

}  // namespace tovi::services::ui::window
