#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/events/owned_window.h"
#include "ui/window/destruction_watch.h"
#include "ui/window/i_native_window.h"

namespace tovi::services::ui::window {

// What a content view needs of its panel.
class IContentViewOwner {
 public:
  // Null while the engine has none. Asked once for every message.
  virtual HWND FindEngineMessageHwnd() = 0;
  // The user has asked to close the panel. The owner may destroy the view, and itself, before it returns.
  virtual void OnCloseRequest(int closingReason) = 0;
  virtual void DispatchWindowVisibilityChanged(bool visible) = 0;

 protected:
  ~IContentViewOwner() = default;
};

// The window into which the engine process places its browser, and which relays its messages to that engine. It starts
// as a hidden top-level window whose class is named with the engine id, for the engine to find. UI thread only.
class ContentView {
 public:
  // `owner` and `nativeWindow`, which has been created, must last until the view is detached or destroyed.
  ContentView(IContentViewOwner& owner, INativeWindow& nativeWindow, VantrellWindowType windowType);
  // Detaches the view and destroys its window, also from inside a message to that window.
  ~ContentView();

  // `size` is unscaled; a view for a window of the host takes that window's size instead. Logs a failure.
  [[nodiscard]] bool InitContentHwnd(const std::string& engineId, Size size, float scaleFactor);
  HWND GetHwnd() const { return m_window.get(); }

  // What the panel's windows ask of a view. Each goes with a ticket that no other sender can make up, so that the same
  // message from anyone else changes nothing. Nothing reaches the owner of a view that has been detached. [UI thread]
  // Soon asks the owner to close the panel, for `closingReason`.
  static void PostCloseRequest(HWND view, int closingReason);
  // Tells the owner at once that the window around the view was shown or hidden.
  static void SendVisibilityChange(HWND view, bool visible);
  // Hands the view one of the library's texts for its engine, also while the UI thread serves a message from another
  // thread. The view relays no other WM_COPYDATA.
  static void SendText(HWND view, const COPYDATASTRUCT& text);

  // For an embedded panel, before the view is moved into the host's window.
  void MakeChild();
  // From now on the view is a plain window: nothing reaches the engine or the owner.
  void Detach();

 private:
  // The procedure of the view's class, which hands the messages of an attached view to ContentViewHwndProc. A host may
  // still subclass the window. The view ends only at the window's real destruction, and WM_CLOSE changes nothing,
  // whoever sends them.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ContentViewHwndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Empty when the default processing is to follow.
  std::optional<LRESULT> RelayToEngine(HWND engine, UINT message, WPARAM wParam, LPARAM lParam);
  // An engine that does not take a text in time gets no more until it answers a probe, so that a hung one costs the
  // UI thread one time-out, and not one for every text. So does one that takes the texts of one event for longer than
  // the panel's budget for an event. What it misses meanwhile is not sent later.
  void RelayText(HWND engine, WPARAM wParam, LPARAM lParam);
  static void CALLBACK OnProbeAnswered(HWND engine, UINT message, ULONG_PTR probe, LRESULT result);

  IContentViewOwner& m_owner;
  INativeWindow& m_nativeWindow;
  const VantrellWindowType m_windowType;
  OwnedWindow m_window;
  std::optional<DestructionWatch> m_destruction;
  ULONG_PTR m_probe = 0;    // While the engine is skipped: the probe that it has yet to answer.
  uint64_t m_delivery = 0;  // The event whose texts were sent last, and the time that the engine took for them.
  std::chrono::steady_clock::duration m_deliveryTime{};
};

}  // namespace tovi::services::ui::window
