#include "ui/window/host_event_subscription.h"

#include <utility>

#include "core/service/library.h"
#include "foundation/base/token.h"
#include "foundation/foundation.h"
#include "foundation/system/win32_calls.h"

namespace tovi::services::ui::window {

HostEventSubscription::HostEventSubscription(ZELWidget widget, std::span<const ZELCode> events, Handler handler)
    : m_handler(std::move(handler)), m_token(NewToken()), m_next(std::exchange(s_first, this)) {
  ZELHostEventTarget target = nullptr;
  if (ZELWidgetGetHostEventTarget(widget, &target) == 0 &&
      ZELHostEventInstallHandler(target, m_token, HostEventThunk, events.size(), events.data()) == 0)
    m_target = target;
}

HostEventSubscription::~HostEventSubscription() {
  HostEventSubscription** link = &s_first;
  while (*link != this) link = &(*link)->m_next;
  *link = m_next;

  if (!m_target) return;
  if (g_isTerminating) {
    VCWin32::PinThisLibrary();
  } else {
    ZELHostEventRemoveHandler(m_target, m_token, HostEventThunk);
  }
}

int HostEventSubscription::HostEventThunk(ZELCode event, void*, void* token, ZELDictionary dictionary) {
  const HostEventSubscription* subscription = s_first;
  while (subscription && subscription->m_token != token) subscription = subscription->m_next;

  int result = kZELEventNotHandled;
  // A copy of the handler, which may end its own subscription.
  if (subscription)
    GuardedInPool("HostEventThunk", [&] { result = Handler(subscription->m_handler)(event, dictionary); });
  return result;
}

}  // namespace tovi::services::ui::window
