// Host events. Any window can be a target, and is its own.
#include "palette/host_events.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <vector>

#include "palette/palette_host.h"

struct ZELOpaqueDictionary {
  std::optional<bool> visible;
};

namespace {

struct Handler {
  ZELWidget widget;
  void* userData;
  ZELHostEventCallback callback;
  ZELCode event;

  bool operator==(const Handler&) const = default;
};

// One entry for each event that a handler takes.
std::vector<Handler> g_handlers;

void DropHandlersOfDestroyedWidgets() {
  std::erase_if(g_handlers, [](const Handler& handler) { return !IsWindow(handler.widget); });
}

bool Contains(const auto& range, const auto& value) { return std::ranges::find(range, value) != std::end(range); }

int Raise(ZELWidget widget, ZELCode event, const ZELOpaqueDictionary& dictionary) {
  int result = kZELEventNotHandled;
  // A copy, since a handler may remove itself or others.
  const std::vector<Handler> handlers = g_handlers;
  for (const Handler& handler : std::views::reverse(handlers)) {
    if (handler.widget != widget || handler.event != event || !Contains(g_handlers, handler)) continue;
    const int answer = handler.callback(event, nullptr, handler.userData, &dictionary);
    if (result == kZELEventNotHandled) result = answer;
    if (result != kZELEventNotHandled && !Contains(kZELWorkspaceEvents, event)) break;
  }
  return result;
}

}  // namespace

void RaiseVisibilityEvent(ZELWidget widget, bool visible) { Raise(widget, kZELEventVisibilityChanged, {visible}); }

int ZELHostRaiseEvent(ZELWidget widget, ZELCode event) { return Raise(widget, event, {}); }

int ZELHostCountHandlers(ZELWidget widget, ZELCode event) {
  DropHandlersOfDestroyedWidgets();
  return std::ranges::count_if(
      g_handlers, [&](const Handler& handler) { return handler.widget == widget && handler.event == event; });
}

int ZELWidgetGetHostEventTarget(ZELWidget widget, ZELHostEventTarget* target) {
  if (!IsWindow(widget)) return kFailed;
  *target = reinterpret_cast<ZELHostEventTarget>(widget);
  return 0;
}

int ZELHostEventInstallHandler(ZELHostEventTarget target, void* userData, ZELHostEventCallback callback, int count,
                               const ZELCode* events) {
  const auto widget = reinterpret_cast<ZELWidget>(target);
  if (!IsWindow(widget)) return kFailed;
  DropHandlersOfDestroyedWidgets();
  for (int i = 0; i < count; ++i) g_handlers.push_back({widget, userData, callback, events[i]});
  return 0;
}

int ZELHostEventRemoveHandler(ZELHostEventTarget target, void* userData, ZELHostEventCallback callback) {
  const size_t removed = std::erase_if(g_handlers, [&](const Handler& handler) {
    return handler == Handler{reinterpret_cast<ZELWidget>(target), userData, callback, handler.event};
  });
  return removed > 0 ? 0 : kFailed;
}

int ZELDictionaryGetValue(ZELDictionary dictionary, ZELCode key, ZELCode type, int count, int index, void* value) {
  const bool asksForVisibility = key == kZELKeyVisible && type == kZELTypeBool && count == 1 && index == 0;
  if (!asksForVisibility || !dictionary || !dictionary->visible) return kFailed;
  *static_cast<uint8_t*>(value) = *dictionary->visible;
  return 0;
}
