// A page's sign-in requests, by name and by the numbers of engine_rpc.idl.

#include "commands/html/olk_commands.h"
#include "core/host/browser_starts.h"
#include "services/identity/identity_service.h"
#include "ui/rpc/identity_thread.h"
#include "ui/rpc/procedure.h"
#include "ui/rpc/service_functions.h"

namespace tovi::services::ui::html {
namespace {

template <class Command>
Outcome SignIn(const char* engineId, const auto&... inputs) {
  return RunWith<Command>(RunOnOlkCallThread, engineId, inputs...);
}

// The command's inputs are the texts under `keys`.
template <class Command>
Outcome SignInWith(const ScriptCall& call, const auto&... keys) {
  const Parameters parameters = call.Parse();
  return SignIn<Command>(call.engineId, parameters.Text(keys)...);
}

Answer HasStarted(const Outcome& outcome) { return ResultObject(outcome.code == VantrellOLKStatus_Success); }

Answer Connect(const ScriptCall& call) { return SignIn<OlkConnectCommand>(call.engineId).text; }

Answer RpcOlkConnectWithEndpoint(const ScriptCall& call) {
  const Outcome outcome = SignInWith<OlkConnectWithEndpointCommand>(call, "olkEndpoint");
  // Quoted, or the JSON writer would make a number of the reference.
  return ResultObject(VCString::Format("\"%s\"", outcome.text.value_or("")));
}

Answer Disconnect(const ScriptCall& call) {
  SignInWith<OlkDisconnectCommand>(call, "olkRef");
  return {};
}

Answer FetchAccounts(const ScriptCall& call) {
  return SignInWith<OlkFetchAccountsCommand>(call, "olkRef", "clientId").text;
}

Answer RpcOlkFetchUserProfileData(const ScriptCall& call) {
  return SignInWith<OlkFetchUserProfileDataCommand>(call, "olkRef", "userAccountGuid").text;
}

Answer FetchAccessToken(const ScriptCall& call) {
  SignInWith<OlkFetchAccessTokenCommand>(call, "olkRef", "clientId", "clientSecret", "userAccountGuid",
                                         "serviceAccountGuid", "scope");
  return {};
}

Answer RpcOlkFetchContinueToken(const ScriptCall& call) {
  return HasStarted(SignInWith<OlkFetchContinueTokenCommand>(call, "olkRef", "bearerToken", "targetClientId",
                                                             "redirectUri", "scope", "responseType", "locale"));
}

Answer RpcOlkLogoutUser(const ScriptCall& call) {
  return HasStarted(SignInWith<OlkLogoutUserCommand>(call, "olkRef", "userAccountGuid", "clientId"));
}

Answer SetProxyCredentials(const ScriptCall& call) {
  SignInWith<OlkSetProxyCredentialsCommand>(call, "proxyUsername", "proxyPassword");
  return {};
}

Answer RpcOlkAttemptSSOJumpWorkflows(const ScriptCall& call) {
  const Parameters jump = call.Parse();
  try {
    return HasStarted(SignIn<OlkAttemptSSOJumpWorkflowsCommand>(
        call.engineId, jump.Text("olkRef"), jump.Text("openBrowser") == "true", jump.Text("url"), jump.Text("clientId"),
        jump.Text("clientSecret"), jump.Text("scope"), jump.Text("userAccountGuid"), jump.Text("targetClientId"),
        jump.Text("targetScope"), jump.Text("targetResponseType"), jump.Text("targetLocale")));
  } catch (const MissingParameter&) {
    return ResultObject(false);
  }
}

constexpr ScriptFunction kFunctions[] = {
    {"olkConnect", Connect},
    {"olkConnectWithEndpoint", RpcOlkConnectWithEndpoint},
    {"olkDisconnect", Disconnect},
    {"olkFetchAccounts", FetchAccounts},
    {"olkFetchUserProfileData", RpcOlkFetchUserProfileData},
    {"olkFetchAccessToken", FetchAccessToken},
    {"olkFetchContinueToken", RpcOlkFetchContinueToken},
    {"olkLogoutUser", RpcOlkLogoutUser},
    {"olkSetProxyCredentials", SetProxyCredentials},
    {"olkAttemptSSOJumpWorkflows", RpcOlkAttemptSSOJumpWorkflows},
};

}  // namespace

std::span<const ScriptFunction> IdentityFunctions() { return kFunctions; }

}  // namespace tovi::services::ui::html

using namespace tovi::services::ui::html;

void RpcOlkConnect(InText engineId, OutText* result) {
  Serve([&] { Write(SignIn<OlkConnectCommand>(engineId), result); });
}

void RpcOlkDisconnect(InText engineId, InText olkRef, LONG* code) {
  Serve([&] { Write(SignIn<OlkDisconnectCommand>(engineId, olkRef), code); });
}

void RpcOlkFetchAccounts(InText engineId, InText olkRef, InText clientId, OutText* result) {
  Serve([&] { Write(SignIn<OlkFetchAccountsCommand>(engineId, olkRef, clientId), result); });
}

void RpcOlkFetchAccessToken(InText engineId, InText olkRef, InText clientId, InText clientSecret,
                            InText userAccountGuid, InText serviceAccountGuid, InText scope, LONG* code) {
  Serve([&] {
    Write(SignIn<OlkFetchAccessTokenCommand>(engineId, olkRef, clientId, clientSecret, userAccountGuid,
                                             serviceAccountGuid, scope),
          code);
  });
}

void RpcOlkSetProxyCredentials(InText engineId, InText proxyUsername, InText proxyPassword, LONG* code) {
  Serve([&] { Write(SignIn<OlkSetProxyCredentialsCommand>(engineId, proxyUsername, proxyPassword), code); });
}

void RpcOpenUrlInBrowser(InText engineId, InText url) {
  Serve([&] {
    WithPanel(engineId, [&](IHtmlExtension& panel) {
      const tovi::IServiceContext& services = *panel.GetServiceContext();
      if (!services.Get<tovi::IBrowserStarts>()->Take(panel.GetExtensionData().extensionUTF8Id)) throw RefusedCall();
      services.Get<tovi::IOLKService>()->OpenInWebBrowser(url);
    });
  });
}
