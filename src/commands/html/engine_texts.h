// What the library sends to a panel's engine: an id of the engine's own, "&&&" and a payload. [UI thread]
#pragma once

#include <string_view>

#include "commands/html/html_extension.h"

namespace tovi::services::ui::html {

// Sends to the panel's content view, which relays it. A panel that is being unloaded has none, and gets nothing.
void SendCopyDataToEngine(const IHtmlExtension& panel, std::string_view id, std::string_view payload);

// An event listener whose context is a token of the ListenerRecordList. The payload is the event as JSON, with its data
// in Base64. The events about one panel's window and menu reach that panel only.
void ForwardEventToEngine(const VantrellEvent* event, void* token);

}  // namespace tovi::services::ui::html
