#include "ui/window/dialog_windows.h"
#include "ui/window/embedded_windows.h"
#include "ui/window/i_native_window.h"
#include "ui/window/palette_window.h"

namespace tovi::services::ui::window {

void NativeWindowCloser::operator()(INativeWindow* window) const noexcept {
  const std::unique_ptr<INativeWindow> owner(window);
  GuardedInPool("INativeWindow::CloseWindow", [&] { window->CloseWindow(); });
}

NativeWindowPtr CreateNativeWindow(IApplicationCallbacks* callbacks, VantrellWindowType type) {
  switch (type) {
    case VantrellWindowType_Panel:
      return NativeWindowPtr(new HtmlPanelNativeWindow(callbacks));
    case VantrellWindowType_ModalDialog:
      return NativeWindowPtr(new ModalNativeWindow(callbacks));
    case VantrellWindowType_Modeless:
    case VantrellWindowType_Custom:
      return NativeWindowPtr(new ModelessNativeWindow(callbacks));
    case VantrellWindowType_Embedded:
      return NativeWindowPtr(new EmbeddedNativeWindow(callbacks));
    case VantrellWindowType_Dashboard:
      return NativeWindowPtr(new DashboardNativeWindow(callbacks));
    default:
      return nullptr;
  }
}

}  // namespace tovi::services::ui::window
