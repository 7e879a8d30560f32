// Passes on to the extensions what the host reports: an event to HTML ones, a call to BVK ones. [UI thread]
#pragma once

#include "runtime/runtime.h"

namespace tovi::internal {

// An event about an extension's flyout menu. It borrows the texts.
Event FlyoutEvent(const char* type, const char* extensionId, const char* data);

// An item of the extension's flyout menu was chosen.
int NotifyMenuClick(IVantrell& runtime, const char* extensionId, const char* menuId);

// Tells one BVK extension how the host's online state and the two online preferences stand, by a call of this name.
int NotifyNetworkState(IVantrell& runtime, const char* extensionId);
inline constexpr char kNetworkStateChange[] = "VantrellNetworkStateChange";

// Records the new state first, so that whoever hears of the change reads it. `extensionId` may be null.
int NotifyStateChange(IVantrell& runtime, const char* extensionId, const VantrellStateChangeData& state);

}  // namespace tovi::internal
