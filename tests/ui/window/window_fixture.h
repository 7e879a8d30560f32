#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "palette/palette_host.h"
#include "support/fake_host.h"
#include "support/foundation_support.h"
#include "support/message_loop.h"
#include "ui/window/content_view.h"
#include "ui/window/window_messages.h"

namespace tovi::services::ui::window {

using test::ClientSizeText;
using test::RecordingWindow;
using test::WindowMessage;

inline constexpr auto kPanel = VantrellWindowType_Panel;
inline constexpr auto kModal = VantrellWindowType_ModalDialog;
inline constexpr auto kModeless = VantrellWindowType_Modeless;
inline constexpr auto kCustom = VantrellWindowType_Custom;
inline constexpr auto kEmbedded = VantrellWindowType_Embedded;
inline constexpr auto kDashboard = VantrellWindowType_Dashboard;

inline void PrintTo(const Bounds& bounds, std::ostream* out) {
  *out << bounds.x << ',' << bounds.y << ' ' << bounds.width << 'x' << bounds.height;
}

// Plays the host, the panel and the engine around one native window and its content view.
class WindowTest : public test::PooledTest, public IContentViewOwner {
 protected:
  static constexpr char kId[] = "com.example.panel";
  static constexpr Bounds kGeometry = {40, 50, 300, 200};

  WindowTest() {
    m_host.GetAppMainWindow = [this](void** outWindow) {
      *outWindow = m_mainWindow;
      return 0;
    };
    ZELHostSetWorkspace(m_mainWindow, nullptr);
    ZELUIChangeIsActive(1);
  }
  ~WindowTest() override { Unload(); }

  // The steps of a load, up to where the engine is started.
  [[nodiscard]] bool Load(VantrellWindowType type) {
    Unload();
    m_window = NewWindow(type);
    if (!m_window || !m_window->Create(m_descriptor)) return false;
    m_window->SetScaleFactor(m_scaleFactor);
    m_view.emplace(*this, *m_window, type);
    return m_view->InitContentHwnd("engine-id", m_descriptor.geometry.GetSize(), m_scaleFactor);
  }

  // What follows once the engine has connected.
  void InitContent() {
    m_window->SetContentWindow(Content());
    m_window->SetContentSize(m_descriptor.geometry.GetSize());
  }

  [[nodiscard]] bool Open(VantrellWindowType type) {
    if (!Load(type)) return false;
    if (type == kEmbedded) m_view->MakeChild();
    InitContent();
    m_window->Activate();
    m_engine.Take();
    m_visibility.clear();
    return true;
  }

  void Unload() {
    m_view.reset();
    m_window.reset();
  }

  NativeWindowPtr NewWindow(VantrellWindowType type) {
    return CreateNativeWindow(host::CreateApplicationCallbacks(&m_host.data).get(), type);
  }

  HWND Content() const { return m_view->GetHwnd(); }
  HWND Frame() const { return m_window->GetHwnd(); }
  HWND HostWindow() { return m_host.panels.Of(kId); }

  HWND FindEngineMessageHwnd() override { return m_engineWindow; }
  void OnCloseRequest(int closingReason) override {
    m_closeRequests.push_back(closingReason);
    Unload();
  }
  void DispatchWindowVisibilityChanged(bool visible) override { m_visibility.push_back(visible); }

  RecordingWindow m_mainWindow{WS_POPUP | WS_VISIBLE};
  RecordingWindow m_engine{0, {}, HWND_MESSAGE};
  HWND m_engineWindow = m_engine;
  test::FakeHost m_host;
  test::CapturedLog m_log;

  WindowDescriptor m_descriptor = {.windowId = kId, .unloadOnClose = 1, .geometry = kGeometry};
  float m_scaleFactor = 1;
  NativeWindowPtr m_window;
  std::optional<ContentView> m_view;
  std::vector<int> m_closeRequests;
  std::vector<bool> m_visibility;
};

}  // namespace tovi::services::ui::window
