#include "ui/window/message_hook.h"

// After windows.h.
#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/foundation.h"

namespace tovi::services::ui::window {
namespace {

UINT_PTR IdOf(const char* kind) { return reinterpret_cast<UINT_PTR>(kind); }

}  // namespace

WindowMessageHandler::WindowMessageHandler(Callable callable)
    : m_callable(callable ? std::make_shared<const Callable>(std::move(callable)) : nullptr) {}

WindowMessageHandler::~WindowMessageHandler() { Detach(); }

void WindowMessageHandler::Attach(HWND window, const char* kind) {
  if (m_window) throw std::runtime_error("Message handler already bound to a target.");
  if (IsAttached(window, kind)) throw std::runtime_error(std::string("Handler already installed with name ") + kind);
  if (!SetWindowSubclass(window, Procedure, IdOf(kind), reinterpret_cast<DWORD_PTR>(this)))
    throw std::runtime_error(std::string("Unable to install the handler ") + kind);
  m_window = window;
  m_kind = kind;
  m_destruction = std::make_unique<DestructionWatch>(window);
}

void WindowMessageHandler::Detach() {
  if (const HWND window = std::exchange(m_window, nullptr)) RemoveWindowSubclass(window, Procedure, IdOf(m_kind));
  m_destruction.reset();
}

bool WindowMessageHandler::IsAttached(HWND window, const char* kind) {
  DWORD_PTR handler = 0;
  return GetWindowSubclass(window, Procedure, IdOf(kind), &handler);
}

LRESULT CALLBACK WindowMessageHandler::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR kind,
                                                 DWORD_PTR handler) {
  auto* const self = reinterpret_cast<WindowMessageHandler*>(handler);
  // The handler may destroy itself, and the window, inside its call.
  const std::shared_ptr<const Callable> callable = self->m_callable;
  if (self->m_destruction && self->m_destruction->IsForged(message))
    return DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) self->Detach();
  if (!callable) return DefSubclassProc(window, message, wParam, lParam);

  LRESULT result = 0;
  GuardedInPool(reinterpret_cast<const char*>(kind), [&] { result = (*callable)(window, message, wParam, lParam); });
  return result;
}

}  // namespace tovi::services::ui::window
