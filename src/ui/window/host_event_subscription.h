#pragma once

#include <functional>
#include <span>

#include "platform/palette_library.h"

namespace tovi::services::ui::window {

// A handler for some host events of one widget, for as long as this object lives. UI thread only.
//
// While the library terminates the palette library is left alone, so the callback stays installed there. It then
// answers "not handled", and keeps this library in memory so that it always can.
class HostEventSubscription {
 public:
  // May destroy the subscription.
  using Handler = std::function<int(ZELCode event, ZELDictionary dictionary)>;

  HostEventSubscription(ZELWidget widget, std::span<const ZELCode> events, Handler handler);
  HostEventSubscription(const HostEventSubscription&) = delete;
  HostEventSubscription& operator=(const HostEventSubscription&) = delete;
  ~HostEventSubscription();

 private:
  static int HostEventThunk(ZELCode event, void* reserved, void* token, ZELDictionary dictionary);

  // The live subscriptions. The palette library knows each by a token that is never used again, not by its address.
  static inline HostEventSubscription* s_first = nullptr;

  const Handler m_handler;
  void* const m_token;
  HostEventSubscription* m_next;
  ZELHostEventTarget m_target = nullptr;  // null when the installation failed
};

}  // namespace tovi::services::ui::window
