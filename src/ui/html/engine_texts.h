// What the library sends to a panel's engine: an id of the engine's own, "&&&" and a payload. [UI thread]
#pragma once

#include <string_view>

#include "commands/html/html_extension.h"
#include "services/messaging/messaging_service.h"

namespace tovi::services::ui::html {

// Sends to the panel's content view, which relays it. A panel that is being unloaded has none, and gets nothing.
void SendCopyDataToEngine(const IHtmlExtension& panel, std::string_view id, std::string_view payload);

// Sends straight to the engine's own window, for a reply that must not wait for the UI thread. An engine that does not
// take it within a moment gets nothing. [any thread]
void SendCopyDataToEngineWindow(HWND engine, std::string_view id, std::string_view payload);

// An event listener whose context is a token of the ListenerRecordList. The payload is the event as JSON, with its data
// in Base64. The events about one panel's window and menu reach that panel only. So does a sign-in result that
// names an extension, whose data is what the identity library answered.
void ForwardEventToEngine(const VantrellEvent* event, void* token);

// The same for a message of another application.
void ForwardBorvixMessageToEngine(const BorvixMessageRecord& message, void* token);

}  // namespace tovi::services::ui::html
