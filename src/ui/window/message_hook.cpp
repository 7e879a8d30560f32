#include "ui/window/message_hook.h"

#include <stdexcept>
#include <string>

#include "foundation/foundation.h"

namespace tovi::services::ui::window {

// Belongs to the window, as its property, until WM_NCDESTROY.
struct WindowMessageBinding {
  WindowMessageHandler* handler;  // null once detached
  WNDPROC previous;
};

WindowMessageHandler::WindowMessageHandler(Callable callable)
    : m_callable(callable ? std::make_shared<const Callable>(std::move(callable)) : nullptr) {}

WindowMessageHandler::~WindowMessageHandler() {
  if (m_binding) m_binding->handler = nullptr;
}

void InstallWindowMessageHandler(WindowMessageHandler& handler, HWND window, const char* propertyName,
                                 WNDPROC procedure) {
  if (handler.m_binding) throw std::runtime_error("Message handler already bound to a target.");
  if (GetPropA(window, propertyName))
    throw std::runtime_error(std::string("Handler already installed with name ") + propertyName);

  auto binding = std::make_unique<WindowMessageBinding>(&handler);
  if (!SetPropA(window, propertyName, binding.get()))
    throw std::runtime_error(std::string("Unable to install the handler ") + propertyName);
  binding->previous = ReplaceWindowProc(window, procedure);
  handler.m_binding = binding.release();
}

LRESULT MessageHandlerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* propertyName) {
  auto* const binding = static_cast<WindowMessageBinding*>(GetPropA(window, propertyName));
  if (!binding) return 0;

  LRESULT result = 0;
  if (const auto callable = binding->handler ? binding->handler->m_callable : nullptr)
    GuardedInPool(propertyName, [&] { result = (*callable)(window, message, wParam, lParam, binding->previous); });
  else
    result = CallWindowProcW(binding->previous, window, message, wParam, lParam);

  // After any other message the binding may be gone, since its handler may have destroyed the window.
  if (message == WM_NCDESTROY) {
    const std::unique_ptr<WindowMessageBinding> ended(binding);
    if (ended->handler) ended->handler->m_binding = nullptr;
    RemovePropA(window, propertyName);
  }
  return result;
}

WNDPROC ReplaceWindowProc(HWND window, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace tovi::services::ui::window
