/*
 * Turns events and messages of other applications into JSON and sends them to a panel's engine as
 * WM_COPYDATA texts. A listener's token leads to its record, whose panel and callback id decide
 * where a text goes and what it begins with. Events pass Concerns first, which keeps those about
 * one panel or one sign-in from the others; messages have no such filter. Both ways of sending
 * share SendText, one by way of the content view and one directly to the engine's window with a
 * time limit.
 */
#include "ui/html/engine_texts.h"

#include <algorithm>

#include "commands/html/json_answers.h"
#include "core/events/event.h"
#include "core/host/c_text.h"
#include "core/host/request_limits.h"
#include "foundation/data/json.h"
#include "foundation/util/base64.h"
#include "foundation/xml/xpath.h"
#include "ui/html/listener_records.h"
#include "ui/window/content_view.h"

namespace tovi::services::ui::html {
namespace {

constexpr std::string_view kPanelEvents[] = {event::kWindowVisibilityChangedEvent, event::kFlyoutMenuClickedEvent,
                                             event::kFlyoutMenuOpenedEvent, event::kFlyoutMenuClosedEvent};

// The failure that is sent before its connection is found names nobody, and carries nothing.
bool IsUnaddressedFailure(const Event& event) {
  auto* data = New<xml::XPathEvaluator>(event.data, xml::Confidential::kYes);
  // Validity comes first, so data that is not well-formed never counts as such a failure.
  return data->IsValid() && xml::XPath::EvaluateText(data, "status")->Equals("3000"_s);
}

// An identity answer is for the caller of its connection alone, and one whose connection has no caller for the host.
bool Concerns(const Event& event, const IHtmlExtension& panel) {
  // For a panel "a", an identity event or one of kPanelEvents that names "b" is dropped, while an
  // event of another type passes whatever it names. A missing id is compared as an empty one.
  const std::string_view named = OrEmpty(event.extensionId), id = panel.GetExtensionData().extensionUTF8Id;
  if (event::IsIdentityEvent(event.type)) return named.empty() ? IsUnaddressedFailure(event) : named == id;
  return std::ranges::count(kPanelEvents, event.type) == 0 || named == id;
}

// Null when the listener has been removed, or has no name at its engine.
const ListenerRecord* FindListener(void* token) {
  // The token is looked up afresh for each delivery, so one that outlives its listener finds
  // nothing here.
  const ListenerRecord* record = ListenerRecordList::GetInstance().Get(token);
  return record && !record->callbackId.empty() ? record : nullptr;
}

IVCMutableString* ToBase64(const char* data) {
  IVCMutableString* code = MutableString::New();
  VCBase64::Encode(data, code);
  return code;
}

// The code is quoted here, since the JSON writer would turn one such as 1234 or true into that value.
IVCString* Base64ToJson(const char* data) {
  IVCMutableString* code = ToBase64(data);
  // A raw line break is not allowed inside a JSON string, so those in the code become escapes. The
  // data true, for instance, ends up as "dHJ1ZQ==" with its quotes.
  code->ReplaceAll("\r\n"_s, "\\r\\n"_s);
  return VCString::Format("\"%@\"", code);
}

IVCString* BuildEventJson(const Event& event) {
  return VCJSON::Serialize(JsonObject({{"type"_s, VCString::FromUTF8(event.type)},
                                       {"scope"_s, VCString::FromUTF8(event::EventScopeName(event.scope))},
                                       {"appId"_s, VCString::FromUTF8(event.appId)},
                                       {"extensionId"_s, VCString::FromUTF8(event.extensionId)},
                                       {"data"_s, Base64ToJson(event.data)}}));
}

// Data that is not well-formed gives an empty payload.
IVCString* OlkPayload(const Event& event) {
  // The details come in Base64 inside the XML and are decoded here, unlike the data of other
  // events, which stays encoded. A token event gives the decoded details alone, the others an
  // object with the status beside them.
  auto* data = New<xml::XPathEvaluator>(event.data, xml::Confidential::kYes);
  if (!data->IsValid()) return VCString::Empty();
  IVCString* details = VCString::FromUTF8(VCBase64::Decode(xml::XPath::EvaluateText(data, "details")->ToUTF8()));
  if (event.type == std::string_view(event::kFetchAccessTokenEvent)) return details;
  return VCJSON::Serialize(
      JsonObject({{"status"_s, xml::XPath::EvaluateText(data, "status")}, {"details"_s, details}}));
}

// The scope is a number here, where BuildEventJson gives its name.
IVCString* BuildOlkEventJson(const Event& event) {
  return VCJSON::Serialize(JsonObject({{"type"_s, VCString::FromUTF8(event.type)},
                                       {"scope"_s, Int::ValueOf(event.scope)},
                                       {"appId"_s, VCString::FromUTF8(event.appId)},
                                       {"extensionId"_s, VCString::FromUTF8(event.extensionId)},
                                       {"data"_s, OlkPayload(event)}}));
}

IVCString* BuildMessageJson(const BorvixMessageRecord& message) {
  // Base64 has no character that XML would need escaped, so the payload can be put between the
  // tags as it is.
  IVCString* data = VCString::Format("<data><payload>%@</payload></data>", ToBase64(message.payload.c_str()));
  return VCJSON::Serialize(JsonObject({{"type"_s, VCString::FromUTF8(message.type)},
                                       {"scope"_s, "GLOBAL"_s},
                                       {"appId"_s, VCString::FromUTF8(message.appId)},
                                       {"appVersion"_s, VCString::FromUTF8(message.appVersion)},
                                       {"data"_s, data}}));
}

void SendText(HWND window, std::string_view id, std::string_view payload,
              void (*send)(HWND window, const COPYDATASTRUCT& data)) {
  // The id "cb1" with the payload "{}" makes "cb1&&&{}", which is 8 bytes, and cbData is 9 because
  // the closing null is sent too. The buffer lives only until this function returns, so `send`
  // must be done with it by then and may not post it.
  std::string text = std::string(id).append("&&&").append(payload);
  send(window, {.dwData = 0, .cbData = static_cast<DWORD>(text.size() + 1), .lpData = text.data()});
}

}  // namespace

void SendCopyDataToEngine(const IHtmlExtension& panel, std::string_view id, std::string_view payload) {
  if (const HWND view = panel.GetContentView()) SendText(view, id, payload, window::ContentView::SendText);
}

void SendCopyDataToEngineWindow(HWND engine, std::string_view id, std::string_view payload) {
  SendText(engine, id, payload, [](HWND window, const COPYDATASTRUCT& data) {
    // Gives up early when the engine's window hangs or goes away, and at the latest after the
    // limit. The result is dropped, so the caller does not learn whether the text arrived.
    SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT,
                        limits::kEngineTextTimeoutMs, nullptr);
  });
}

void ForwardEventToEngine(const Event* event, void* token) {
  VCLog::Info("TEST-OLKLIB-PERFORMANCE, VANTRELL, Vantrell receives an event, type %s", event->type);
  const ListenerRecord* record = FindListener(token);
  if (!record) return;

  // Texts that do not convert cost this panel the event, and not the listeners after it.
  GuardedInPool("ForwardEventToEngine", [&] {
    // Inside the guard, because the check may itself parse the event's data.
    if (!Concerns(*event, *record->panel)) return;
    const IVCString* json = event::IsIdentityEvent(event->type) ? BuildOlkEventJson(*event) : BuildEventJson(*event);
    VCLog::Info("TEST-OLKLIB-PERFORMANCE, VANTRELL, Sending data to ZAVHtmlEngine.");
    record->panel->SendToEngine(record->callbackId, json->UTF8CString());
  });
}

void ForwardBorvixMessageToEngine(const BorvixMessageRecord& message, void* token) {
  VCLog::Info("TEST-PERFORMANCE, VANTRELL, Vantrell receives a Borvix message, type %s", message.type);
  const ListenerRecord* record = FindListener(token);
  if (!record) return;

  // Guarded for the same reason as an event: a message that does not convert is lost to this
  // listener alone.
  GuardedInPool("ForwardBorvixMessageToEngine", [&] {
    const IVCString* json = BuildMessageJson(message);
    VCLog::Info("TEST-PERFORMANCE, VANTRELL, Sending data to ZAVHtmlEngine.");
    record->panel->SendToEngine(record->callbackId, json->UTF8CString());
  });
}

}  // namespace tovi::services::ui::html
