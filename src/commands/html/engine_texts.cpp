#include "commands/html/engine_texts.h"

#include <algorithm>

#include "commands/html/json_answers.h"
#include "commands/html/listener_records.h"
#include "core/events/event.h"
#include "core/host/c_text.h"
#include "foundation/data/json.h"
#include "foundation/util/base64.h"

namespace tovi::services::ui::html {
namespace {

constexpr std::string_view kPanelEvents[] = {event::kWindowVisibilityChangedEvent, event::kFlyoutMenuClickedEvent,
                                             event::kFlyoutMenuOpenedEvent, event::kFlyoutMenuClosedEvent};

bool Concerns(const Event& event, const IHtmlExtension& panel) {
  return std::ranges::count(kPanelEvents, event.type) == 0 ||
         std::string_view(OrEmpty(event.extensionId)) == panel.GetExtensionData().extensionUTF8Id;
}

// The code is quoted here, since the JSON writer would turn one such as 1234 or true into that value.
IVCString* Base64ToJson(const char* data) {
  IVCMutableString* code = MutableString::New();
  VCBase64::Encode(data, code);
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

}  // namespace

void SendCopyDataToEngine(const IHtmlExtension& panel, std::string_view id, std::string_view payload) {
  const HWND view = panel.GetContentView();
  if (!view) return;

  std::string text = std::string(id).append("&&&").append(payload);
  COPYDATASTRUCT data = {.dwData = 0, .cbData = static_cast<DWORD>(text.size() + 1), .lpData = text.data()};
  ::SendMessageW(view, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

void ForwardEventToEngine(const Event* event, void* token) {
  VCLog::Info("TEST-OLKLIB-PERFORMANCE, VANTRELL, Vantrell receives an event, type %s", event->type);
  const ListenerRecord* record = ListenerRecordList::GetInstance().Get(token);
  if (!record || record->callbackId.empty() || !Concerns(*event, *record->panel)) return;

  PoolScope pool;
  const IVCString* json = BuildEventJson(*event);
  VCLog::Info("TEST-OLKLIB-PERFORMANCE, VANTRELL, Sending data to ZAVHtmlEngine.");
  SendCopyDataToEngine(*record->panel, record->callbackId, json->UTF8CString());
}

}  // namespace tovi::services::ui::html
