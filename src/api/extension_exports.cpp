#include "api/export_frame.h"
#include "runtime/notifications.h"
#include "runtime/panel_list.h"

using namespace tovi;
using namespace tovi::api;

namespace {

int DispatchFlyoutEvent(const char* type, const char* extensionId) {
  if (!extensionId) return VantrellErrorCode_invalidParam;
  const Event event = internal::FlyoutEvent(type, extensionId, nullptr);
  return VantrellDispatchEvent(&event) == 0 ? VantrellErrorCode_success : VantrellErrorCode_unknown;
}

}  // namespace

int VantrellLoadExtension(const char* extensionId) {
  static constexpr Export kFrame{.name = "VantrellLoadExtension",
                                 .entryLine = "VantrellLoadExtension called for extension : %s",
                                 .returnLine = "Return value of VantrellLoadExtension call : %s"};
  const auto load = [&](IVantrell& runtime) { return runtime.LoadExtension(Required(extensionId), nullptr); };
  return RunExport(kFrame, load, extensionId);
}

int VantrellLoadExtensionEx(const char* extensionId, const VantrellLoadOptions* options) {
  static constexpr Export kFrame{.name = "VantrellLoadExtensionEx",
                                 .entryLine = "VantrellLoadExtensionEx called for extension : %s",
                                 .returnLine = "Return value of VantrellLoadExtensionEx call : %s"};
  const auto load = [&](IVantrell& runtime) { return runtime.LoadExtension(Required(extensionId), options); };
  return RunExport(kFrame, load, extensionId);
}

int VantrellUnloadExtension(const char* extensionId) {
  static constexpr Export kFrame{.name = "VantrellUnloadExtension",
                                 .entryLine = "VantrellUnloadExtension called for extension : %s",
                                 .returnLine = "Return value of VantrellUnloadExtension call : %s"};
  const auto unload = [&](IVantrell& runtime) { return runtime.UnloadExtension(Required(extensionId)); };
  return RunExport(kFrame, unload, extensionId);
}

int VantrellExtensionCall(const char* extensionId, const char* request, const char** outResult) {
  static constexpr Export kFrame{.name = "VantrellExtensionCall",
                                 .level = LogLevel::kDebug,
                                 .entryLine = "VantrellExtensionCall called Extension : %s, inXMLCallString : %s",
                                 .returnLine = "Return value for VantrellExtensionCall: %s"};
  // A failure leaves no earlier call's answer, which may be gone, for the host to read.
  if (outResult) *outResult = nullptr;
  const auto call = [&](IVantrell& runtime) {
    Required(outResult);
    const char* answer = nullptr;
    // A request that is refused by an exception has an answer too.
    const Finally passOn([&] {
      *outResult = answer;
      const bool mayHoldToken = answer && event::MentionsIdentityEvent(answer);
      VCLog::Debug("OutResult value for VantrellExtensionCall: %s", mayHoldToken ? "<hidden>" : answer);
    });
    return runtime.ExtensionCall(Required(extensionId), Required(request), &answer);
  };
  return RunExport(kFrame, call, extensionId, request);
}

int VantrellMenuCall(const char* extensionId, const char* menuId) {
  static constexpr Export kFrame{.name = "VantrellMenuCall",
                                 .entryLine = "VantrellMenuCall called for Extension : %s, inMenuID : %s",
                                 .returnLine = "Return value for VantrellMenuCall : %s",
                                 .unknownLine = "VantrellMenuCall : %s"};
  const auto click = [&](IVantrell& runtime) {
    return NotifyMenuClick(runtime, Required(extensionId), Required(menuId));
  };
  return RunExport(kFrame, click, extensionId, menuId);
}

int VantrellFlyoutMenuOpened(const char* extensionId) {
  return DispatchFlyoutEvent(event::kFlyoutMenuOpenedEvent, extensionId);
}

int VantrellFlyoutMenuClosed(const char* extensionId) {
  return DispatchFlyoutEvent(event::kFlyoutMenuClosedEvent, extensionId);
}

int VantrellSetDervanePanelList(const char* menuPosition, const VantrellDervanePanelItem* list) {
  return RunExport({.name = "VantrellSetDervanePanelList"},
                   [&](IVantrell& runtime) { return SetDervanePanelList(runtime, menuPosition, Required(list)); });
}

int VantrellSetHtmlPanelList(const char* menuPosition, const VantrellHtmlPanelItem* list) {
  return RunExport({.name = "VantrellSetHtmlPanelList"},
                   [&](IVantrell& runtime) { return SetHtmlPanelList(runtime, menuPosition, Required(list)); });
}
