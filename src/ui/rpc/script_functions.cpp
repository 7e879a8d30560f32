// The script functions that a page calls by name, through RpcInvokeSync and RpcInvokeAsync.

#include <algorithm>
#include <span>

#include "commands/html/borvix_commands.h"
#include "commands/html/html_commands.h"
#include "ui/rpc/procedure.h"
#include "ui/rpc/script_call.h"
#include "ui/rpc/service_functions.h"

namespace tovi::services::ui::html {
namespace {

template <class Command>
Answer Query(const ScriptCall& call) {
  return Send<Command>(call.engineId).text;
}

// Answered on the call's own thread, also while the panel is closing or the UI thread is busy.
template <std::string (*Read)(IHtmlExtension&)>
Answer Inline(const ScriptCall& call) {
  Answer answer;
  WithPanel(call.engineId, [&](IHtmlExtension& panel) { answer = Read(panel); });
  return answer;
}

template <class Command>
Answer ChangeListener(const ScriptCall& call) {
  return ResultObject(Send<Command>(call.engineId, call.Parse().Text("type"), call.callbackId).flag);
}

Answer CloseExtension(const ScriptCall& call) {
  ClosePanel(call.engineId);
  return {};
}

Answer GetSystemPath(const ScriptCall& call) {
  return Send<GetSystemPathCommand>(call.engineId, call.Parse().Text("pathType")).text;
}

Answer DispatchEvent(const ScriptCall& call) {
  const Parameters event = call.Parse().Object("event");
  const std::vector<std::string> fields{event.Text("type"), event.Text("scope"), event.TextOr("appId", "Unknown"),
                                        event.TextOr("extensionId", "Unknown"), event.TextOr("data", "")};
  return ResultObject(Send<DispatchEventCommand>(call.engineId, fields).flag);
}

Answer RequestOpenExtension(const ScriptCall& call) {
  const Parameters parameters = call.Parse();
  Post<RequestOpenExtensionCommand>(call.engineId, parameters.Text("extensionId"),
                                    parameters.TextOr("startupParams", ""));
  return {};
}

Answer GetExtensions(const ScriptCall& call) {
  return Send<GetExtensionsCommand>(call.engineId, call.Parse().TextOr("extensionIds", "")).text;
}

Answer RpcSetPanelFlyoutMenu(const ScriptCall& call) {
  Send<SetPanelMenuCommand>(call.engineId, call.parameterText);
  return {};
}

Answer RpcUpdatePanelMenuItem(const ScriptCall& call) {
  const Parameters item = call.Parse();
  Send<UpdatePanelMenuItemCommand>(call.engineId, item.Text("menuItemLabel"), item.Flag("enabled"),
                                   item.Flag("checked"));
  return {};
}

Answer RpcSetVerificationResult(const ScriptCall& call) {
  const Parameters result = call.Parse();
  Post<SetVerificationResultCommand>(call.engineId, result.Flag("isSigned"), result.Flag("isCorloExtension"));
  return {};
}

Answer RpcSetWindowTitle(const ScriptCall& call) {
  Post<SetWindowTitleCommand>(call.engineId, call.parameterText);
  return {};
}

Answer EvalScript(const ScriptCall& call) {
  EnqueueScript(call.engineId, call.Parse().Text("script"), call.callbackId);
  return {};
}

std::string RpcGetScaleFactor(IHtmlExtension& panel) {
  return VCString::Format("%g", panel.GetScaleFactor())->ToUTF8();
}
std::string RpcGetBundleId(IHtmlExtension& panel) { return panel.GetExtensionData().bundleUTF8Id; }
std::string RpcIsWindowVisible(IHtmlExtension& panel) { return panel.IsWindowVisible() ? "true" : "false"; }

constexpr ScriptFunction kSyncFunctions[] = {
    {"closeExtension", CloseExtension},
    {"getHostEnvironment", Query<GetHostEnvironmentCommand>},
    {"getHostCapabilities", Query<GetHostCapabilitiesCommand>},
    {"getNetworkPreferences", Query<GetNetworkPreferencesCommand>},
    {"initResourceBundle", Query<InitResourceBundleCommand>},
    {"dumpInstallationInfo", Query<DumpInstallationInfoCommand>},
    {"getSystemPath", GetSystemPath},
    {"dispatchEvent", DispatchEvent},
    {"requestOpenExtension", RequestOpenExtension},
    {"getExtensions", GetExtensions},
    {"getCurrentOlkUserId", Query<GetCurrentOlkUserIdCommand>},
    {"setPanelFlyoutMenu", RpcSetPanelFlyoutMenu},
    {"updatePanelMenuItem", RpcUpdatePanelMenuItem},
    {"getScaleFactor", Inline<RpcGetScaleFactor>},
    {"setVerificationResult", RpcSetVerificationResult},
    {"getBundleId", Inline<RpcGetBundleId>},
    {"isWindowVisible", Inline<RpcIsWindowVisible>},
    {"setWindowTitle", RpcSetWindowTitle},
    {"getWindowTitle", Query<GetWindowTitleCommand>},
};

constexpr ScriptFunction kAsyncFunctions[] = {
    {"addEventListener", ChangeListener<AddEventListenerCommand>},
    {"removeEventListener", ChangeListener<RemoveEventListenerCommand>},
    {"evalScript", EvalScript},
    {"borvixAddMessageListener", ChangeListener<BorvixAddMessageListenerCommand>},
    {"borvixRemoveMessageListener", ChangeListener<BorvixRemoveMessageListenerCommand>},
};

using Tables = std::initializer_list<std::span<const ScriptFunction>>;

const ScriptFunction* FindFunction(Tables tables, std::string_view name) {
  for (const auto table : tables) {
    if (const auto found = std::ranges::find(table, name, &ScriptFunction::name); found != table.end()) return &*found;
  }
  return nullptr;
}

// The parameters of the sign-in functions hold secrets.
const char* ParametersForLog(std::string_view name, const ScriptCall& call) {
  return name.starts_with("olk") ? "<hidden>" : call.parameterText;
}

Answer Invoke(const char* logName, Tables tables, const char* name, const ScriptCall& call) {
  const ScriptFunction* function = FindFunction(tables, name);
  if (!function) return {};
  try {
    return function->run(call);
  } catch (const MissingParameter&) {
  } catch (const VCException& exception) {
    VCLog::Error("%s - fName: %s, params:%s, exception:(%@)", logName, name, ParametersForLog(name, call), exception);
  }
  return {};
}

}  // namespace
}  // namespace tovi::services::ui::html

using namespace tovi::services::ui::html;

void RpcInvokeSync(InText engineId, InText functionName, InText parameters, OutText* result) {
  Serve([&] {
    const Tables tables = {kSyncFunctions, IdentityFunctions(), MessagingFunctions()};
    CopyResultToRpcBuffer(Invoke("invokeSync", tables, functionName, {engineId, parameters, ""}), result);
  });
}

void RpcInvokeAsync(InText engineId, InText functionName, InText parameters, InText callbackId, OutText* result) {
  Serve([&] {
    const Answer answer = Invoke("invokeAsync", {kAsyncFunctions}, functionName, {engineId, parameters, callbackId});
    CopyResultToRpcBuffer(answer.value_or(""), result);
  });
}
