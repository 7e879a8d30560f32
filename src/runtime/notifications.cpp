#include "runtime/notifications.h"

#include "commands/calls/skin_result_builder.h"
#include "core/host/preferences_service.h"
#include "core/host/skin.h"
#include "core/service/enum_names.h"
#include "foundation/data/json.h"
#include "foundation/xml/invoke_xml.h"

namespace tovi::internal {
namespace {

int ExtensionNotFound() {
  VCLog::Warn("Extension not found");
  return VantrellErrorCode_extensionNotFound;
}

int Invoke(IVantrell& runtime, const std::string& extensionId, const std::string& call) {
  const char* ignored = nullptr;
  return runtime.InvokeExtension(extensionId, call.c_str(), &ignored);
}

// `properties` is a finished object, or empty for none.
std::string StateChangeCall(const std::string& name, std::string_view properties = {}) {
  return xml::InvokeXML::BuildEventHandlerCall({name}, properties);
}

std::string NetworkStateCall(const IVantrell& runtime) {
  const IPreferencesService& preferences = *runtime.Services().Get<IPreferencesService>();
  commands::ResultXmlOutput properties;
  WriteNetworkState(properties, runtime.GetAppServices()->IsAppOnline(), preferences.IsAdminOnline(),
                    preferences.IsUserOnline());
  return StateChangeCall(kNetworkStateChange, properties.ToObject());
}

int ChangeFocus(IVantrell& runtime, const char* extensionId, VantrellStateChange change) {
  ExtensionRecord* record = runtime.GetAppServices()->FindExtension(extensionId);
  if (!record) return ExtensionNotFound();
  if (!record->loaded) return VantrellErrorCode_extensionNotLoaded;
  record->focused = change == VantrellGetFocus;
  return Invoke(runtime, extensionId, StateChangeCall(StateChangeName(change)));
}

// Answers the code of the last call to a BVK extension.
int Broadcast(IVantrell& runtime, const char* eventType, const std::string& call) {
  const IAppServices& app = *runtime.GetAppServices();
  runtime.GetEventManager()->DispatchEvent(
      Event{eventType, VantrellEventScope_Application, app.GetAppId().c_str(), nullptr, nullptr});

  int result = VantrellErrorCode_success;
  for (int index = 0; index < app.GetExtensionCount(); ++index) {
    const ExtensionRecord& record = *app.GetExtensionAt(index);
    // The id is copied because the call may end up removing the record.
    if (record.loaded && !record.IsHtml()) result = Invoke(runtime, std::string(record.id), call);
  }
  return result;
}

int ChangeNetworkState(IVantrell& runtime, bool online) {
  runtime.GetAppServices()->SetAppOnline(online);
  return Broadcast(runtime, online ? event::kAppOnlineEvent : event::kAppOfflineEvent, NetworkStateCall(runtime));
}

int ChangeSkin(IVantrell& runtime, const VantrellSkinInfo* skin) {
  if (!IsSkinInfoValid(skin)) return VantrellErrorCode_invalidParam;
  runtime.GetAppServices()->SetSkinInfo(skin);
  commands::ResultXmlOutput properties;
  vantrell::util::VantrellSkinInfoResultBuilder(*skin, properties).Build();
  return Broadcast(runtime, event::kThemeColorChangedEvent,
                   StateChangeCall(StateChangeName(VantrellReskin), properties.ToObject()));
}

}  // namespace

Event FlyoutEvent(const char* type, const char* extensionId, const char* data) {
  return {type, VantrellEventScope_Application, "TOVI", extensionId, data};
}

int NotifyMenuClick(IVantrell& runtime, const char* extensionId, const char* menuId) {
  const IAppServices& app = *runtime.GetAppServices();
  const ExtensionRecord* record = app.FindExtension(extensionId);
  if (!record) return ExtensionNotFound();
  if (!record->loaded) {
    VCLog::Warn("Extension not loaded");
    return VantrellErrorCode_extensionNotLoaded;
  }
  const std::string label = app.GetFlyoutMenuItemName(record, menuId);
  if (label.empty()) return VantrellErrorCode_internalError;
  if (!record->IsHtml())
    return Invoke(runtime, extensionId, xml::InvokeXML::BuildFlyoutMenuClick(extensionId, menuId, label));

  IVCMutableMap* click = MutableMap::New();
  click->Add("menuId"_s, VCString::FromUTF8(menuId))->Add("menuName"_s, VCString::FromUTF8(label));
  return runtime.FlyoutMenuClicked(extensionId, VCJSON::Serialize(click)->UTF8CString());
}

int NotifyNetworkState(IVantrell& runtime, const char* extensionId) {
  return Invoke(runtime, extensionId, NetworkStateCall(runtime));
}

int NotifyStateChange(IVantrell& runtime, const char* extensionId, const VantrellStateChangeData& state) {
  switch (state.change) {
    case VantrellGetFocus:
    case VantrellLoseFocus:
      return extensionId ? ChangeFocus(runtime, extensionId, state.change) : VantrellErrorCode_success;
    case VantrellGoOffline:
    case VantrellGoOnline:
      return ChangeNetworkState(runtime, state.change == VantrellGoOnline);
    case VantrellReskin:
      return ChangeSkin(runtime, state.skinInfo);
    default:
      return VantrellErrorCode_invalidParam;
  }
}

}  // namespace tovi::internal
