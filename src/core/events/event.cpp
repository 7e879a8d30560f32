#include "core/events/event.h"

#include <algorithm>

#include "core/host/c_text.h"

namespace tovi::event {

VantrellEventScope EventScopeFromName(const char* name) {
  for (const auto scope : {VantrellEventScope_Global, VantrellEventScope_Application}) {
    if (std::string_view(OrEmpty(name)) == EventScopeName(scope)) return scope;
  }
  throw EventScopeException();
}

const char* EventScopeName(int scope) {
  if (scope == VantrellEventScope_Global) return "GLOBAL";
  if (scope == VantrellEventScope_Application) return "APPLICATION";
  throw EventScopeException();
}

constexpr std::string_view kIdentityEvents[] = {kFetchAccessTokenEvent, kFetchAccessTokenWithStatusEvent,
                                                kLogoutUserEvent, kSSOStatusEvent};

bool IsIdentityEvent(std::string_view type) { return std::ranges::count(kIdentityEvents, type) > 0; }

constexpr std::string_view kReservedEvents[] = {kStartDebugEvent,
                                                kStopDebugEvent,
                                                kFetchAccessTokenEvent,
                                                kFetchAccessTokenWithStatusEvent,
                                                kLogoutUserEvent,
                                                kSSOStatusEvent,
                                                kExtensionLoadedEvent,
                                                kExtensionUnloadedEvent,
                                                kWindowVisibilityChangedEvent,
                                                kFlyoutMenuClickedEvent,
                                                kFlyoutMenuOpenedEvent,
                                                kFlyoutMenuClosedEvent};

bool IsReservedEvent(std::string_view type) { return std::ranges::count(kReservedEvents, type) > 0; }

bool MentionsIdentityEvent(std::string_view text) {
  return std::ranges::any_of(kIdentityEvents, [&](std::string_view type) { return text.find(type) != text.npos; });
}

const std::map<std::string_view, int>& GetEventIdTable() {
  // 20 is reserved.
  static const std::map<std::string_view, int> table = {
      {"com.corlo.tovi.events.Login", 1},
      {"com.corlo.tovi.events.CancelLogin", 2},
      {"com.corlo.tovi.events.Logout", 3},
      {kExtensionLoadedEvent, 4},
      {kExtensionUnloadedEvent, 5},
      {"com.corlo.tovi.events.AppActivated", 6},
      {"com.corlo.tovi.events.AppDeactivated", 7},
      {"com.corlo.tovi.events.CheckQEVUpdate", 8},
      {"com.corlo.tovi.events.AdminOnline", 9},
      {"com.corlo.tovi.events.AdminOffline", 10},
      {kAppOnlineEvent, 11},
      {kAppOfflineEvent, 12},
      {kUserOnlineEvent, 13},
      {kUserOfflineEvent, 14},
      {kExecutableExitEvent, 15},
      {kStartDebugEvent, 16},
      {kStopDebugEvent, 17},
      {kFetchAccessTokenEvent, 18},
      {kFetchAccessTokenWithStatusEvent, 19},
      {kLogoutUserEvent, 21},
      {kThemeColorChangedEvent, 22},
      {kWindowVisibilityChangedEvent, 23},
      {kFlyoutMenuClickedEvent, 24},
      {kFlyoutMenuOpenedEvent, 25},
      {kFlyoutMenuClosedEvent, 26},
      {kSSOStatusEvent, 27},
  };
  return table;
}

}  // namespace tovi::event
