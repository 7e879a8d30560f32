// The event record, its scopes and the built-in event types.
#pragma once

#include <exception>
#include <map>
#include <string_view>

#include "vantrell/vantrell.h"

namespace tovi::event {

using Event = VantrellEvent;
using EventListenerCallback = VantrellEventListener;

class EventScopeException : public std::exception {};

// "GLOBAL" and "APPLICATION", exactly. Null, any other text and any other value throw EventScopeException.
VantrellEventScope EventScopeFromName(const char* name);
const char* EventScopeName(int scope);

inline constexpr char kExtensionLoadedEvent[] = "com.corlo.tovi.events.ExtensionLoaded";
inline constexpr char kExtensionUnloadedEvent[] = "com.corlo.tovi.events.ExtensionUnloaded";
inline constexpr char kAppOnlineEvent[] = "com.corlo.tovi.events.AppOnline";
inline constexpr char kAppOfflineEvent[] = "com.corlo.tovi.events.AppOffline";
inline constexpr char kUserOnlineEvent[] = "com.corlo.tovi.events.UserOnline";
inline constexpr char kUserOfflineEvent[] = "com.corlo.tovi.events.UserOffline";
inline constexpr char kExecutableExitEvent[] = "com.corlo.tovi.events.ExecutableExit";
inline constexpr char kStartDebugEvent[] = "com.corlo.tovi.events.StartDebug";
inline constexpr char kStopDebugEvent[] = "com.corlo.tovi.events.StopDebug";
inline constexpr char kThemeColorChangedEvent[] = "com.corlo.tovi.events.ThemeColorChanged";
inline constexpr char kWindowVisibilityChangedEvent[] = "com.corlo.tovi.events.WindowVisibilityChanged";
inline constexpr char kFlyoutMenuClickedEvent[] = "com.corlo.tovi.events.flyoutMenuClicked";
inline constexpr char kFlyoutMenuOpenedEvent[] = "com.corlo.tovi.events.flyoutMenuOpened";
inline constexpr char kFlyoutMenuClosedEvent[] = "com.corlo.tovi.events.flyoutMenuClosed";
inline constexpr char kFetchAccessTokenEvent[] = "com.corlo.tovi.events.internal.olk.FetchAccessToken";
inline constexpr char kFetchAccessTokenWithStatusEvent[] =
    "com.corlo.tovi.events.internal.olk.FetchAccessTokenWithStatus";
inline constexpr char kLogoutUserEvent[] = "com.corlo.tovi.events.internal.olk.LogoutUser";
inline constexpr char kSSOStatusEvent[] = "com.corlo.tovi.events.internal.olk.SSOStatus";

// One of the four types above, whose data may hold a token.
bool IsIdentityEvent(std::string_view type);

// Types that no page or movie may dispatch, because what they say is not an extension's to say:
// - StartDebug and StopDebug, which load unverified bundles; only the host starts and ends a debug session.
// - The four sign-in results above, which come only from the identity service, for the caller of a connection.
// - ExtensionLoaded and ExtensionUnloaded, on which the stage managers attach and let go of their extensions.
// - WindowVisibilityChanged and the three flyout-menu events, which each speak to the one extension that they name.
// The host may dispatch every type.
bool IsReservedEvent(std::string_view type);
// For a text that may list events with their data.
bool MentionsIdentityEvent(std::string_view text);

// The number of every built-in event type. [any thread]
const std::map<std::string_view, int>& GetEventIdTable();

}  // namespace tovi::event

namespace tovi {
using event::Event;
}
