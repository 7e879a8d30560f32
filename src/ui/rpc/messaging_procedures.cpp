// A page's messages to and questions about other applications. All are served on the call's own thread.

#include "commands/html/borvix_commands.h"
#include "foundation/xml/escape.h"
#include "services/proxy/proxy_service.h"
#include "ui/rpc/procedure.h"
#include "ui/rpc/service_functions.h"

namespace tovi::services::ui::html {
namespace {

bool RunHere(ICommand& command) {
  command.Execute();
  return true;
}

template <class Command>
Outcome Direct(const ScriptCall& call, const auto&... inputs) {
  return RunWith<Command>(RunHere, call.engineId, inputs...);
}

template <class Command>
Answer AskAboutApp(const ScriptCall& call) {
  return ResultObject(Direct<Command>(call, call.Parse().Text("targetSpecifier")).flag);
}

Answer RpcBorvixGetTargetSpecifiers(const ScriptCall& call) {
  return Direct<BorvixGetTargetSpecifiersCommand>(call).text;
}

Answer RpcBorvixGetAppPath(const ScriptCall& call) {
  const Outcome outcome = Direct<BorvixGetAppPathCommand>(call, call.Parse().Text("targetSpecifier"));
  return ResultObject(VCString::FromUTF8(outcome.text.value_or("")));
}

Answer RpcBorvixLaunchApp(const ScriptCall& call) {
  const Parameters app = call.Parse();
  return ResultObject(
      Direct<BorvixLaunchAppCommand>(call, app.Text("targetSpecifier"), app.Text("focus"), app.Text("cmdLine")).flag);
}

Answer RpcBorvixDispatchMessage(const ScriptCall& call) {
  const Parameters message = call.Parse().Object("borvixMessage");
  return ResultObject(Direct<BorvixDispatchMessageCommand>(call, message.Text("type"), message.Text("data")).flag);
}

Answer RpcGetProxyCredentials(const ScriptCall& call) {
  VCPtr<IProxyService> proxy;
  WithPanel(call.engineId, [&](IHtmlExtension& panel) { proxy = panel.GetServiceContext()->Get<IProxyService>(); });
  if (!proxy) return {};

  // This may wait, so it comes after the visit: the UI thread, which delivers the answer, needs the map's lock too.
  std::string userName, password;
  const bool isKnown = proxy->GetProxyCredentials(userName, password);
  return VCString::Format(
             "<proxyCredentials><result>%s</result><username>%s</username><password>%s</password></proxyCredentials>",
             isKnown ? "true" : "false", VCString::EscapeXML(userName), VCString::EscapeXML(password))
      ->ToUTF8();
}

constexpr ScriptFunction kFunctions[] = {
    {"borvixGetTargetSpecifiers", RpcBorvixGetTargetSpecifiers},
    {"borvixLaunchApp", RpcBorvixLaunchApp},
    {"borvixIsAppRunning", AskAboutApp<BorvixIsAppRunningCommand>},
    {"borvixIsAppInstalled", AskAboutApp<BorvixIsAppInstalledCommand>},
    {"borvixGetAppPath", RpcBorvixGetAppPath},
    {"borvixDispatchMessage", RpcBorvixDispatchMessage},
    {"getProxyCredentials", RpcGetProxyCredentials},
};

}  // namespace

std::span<const ScriptFunction> MessagingFunctions() { return kFunctions; }

}  // namespace tovi::services::ui::html
