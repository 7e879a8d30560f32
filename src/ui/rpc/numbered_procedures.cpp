// The procedures of engine_rpc.idl, but for those of sign-in and the two that dispatch by name.

#include <algorithm>

#include "commands/html/html_commands.h"
#include "ui/rpc/procedure.h"

using namespace tovi;
using namespace tovi::services::ui::html;

void RpcInitContent(InText engineId) {
  Serve([&] {
    VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, Post message to execute InitContent command.");
    Post<InitContentCommand>(engineId);
  });
}

void RpcNoOperation(InText) {}

void RpcEvalScript(InText engineId, InText script, InText requestId) {
  Serve([&] { EnqueueScript(engineId, script, requestId); });
}

void RpcGetHostEnvironment(InText engineId, OutText* result) {
  Serve([&] { Write(Send<GetHostEnvironmentCommand>(engineId), result); });
}

void RpcGetSystemPath(InText engineId, InText pathType, OutText* result) {
  Serve([&] { Write(Send<GetSystemPathCommand>(engineId, pathType), result); });
}

void RpcGetHostCapabilities(InText engineId, OutText* result) {
  Serve([&] { Write(Send<GetHostCapabilitiesCommand>(engineId), result); });
}

void RpcDispatchEvent(InText engineId, LONG count, NullableText texts[], byte* flag) {
  Serve([&] {
    constexpr LONG kEventFields = 5;
    std::vector<std::string> fields;
    for (LONG i = 0; i < std::min(count, kEventFields); ++i) fields.emplace_back(texts[i] ? texts[i] : "");
    Write(Send<DispatchEventCommand>(engineId, fields), flag);
  });
}

void RpcAddEventListener(InText engineId, InText type, InText callbackId, byte* flag) {
  Serve([&] { Write(Send<AddEventListenerCommand>(engineId, type, callbackId), flag); });
}

void RpcRemoveEventListener(InText engineId, InText type, InText callbackId, byte* flag) {
  Serve([&] { Write(Send<RemoveEventListenerCommand>(engineId, type, callbackId), flag); });
}

void RpcRequestOpenExtension(InText engineId, InText extensionId, InText startupParams, LONG* code) {
  Serve([&] { Write(Post<RequestOpenExtensionCommand>(engineId, extensionId, startupParams), code); });
}

void RpcGetExtensions(InText engineId, InText extensionIds, OutText* result) {
  Serve([&] { Write(Send<GetExtensionsCommand>(engineId, extensionIds), result); });
}

void RpcGetNetworkPreferences(InText engineId, OutText* result) {
  Serve([&] { Write(Send<GetNetworkPreferencesCommand>(engineId), result); });
}

void RpcInitResourceBundle(InText engineId, OutText* result) {
  Serve([&] { Write(Send<InitResourceBundleCommand>(engineId), result); });
}

void RpcDumpInstallationInfo(InText engineId, OutText* result) {
  Serve([&] { Write(Send<DumpInstallationInfoCommand>(engineId), result); });
}

void RpcReserved(InText) {}

void RpcCloseExtension(InText engineId) {
  Serve([&] { ClosePanel(engineId); });
}

void RpcGetCurrentOlkUserId(InText engineId, OutText* result) {
  Serve([&] { Write(Send<GetCurrentOlkUserIdCommand>(engineId), result); });
}

void RpcResizeContent(InText engineId, LONG width, LONG height) {
  Serve([&] { Post<ResizeContentCommand>(engineId, width, height); });
}
