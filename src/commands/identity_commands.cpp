#include "commands/identity_commands.h"

namespace tovi::commands {

using namespace olk;

Text olk::RequireMoreThanBlanks(const IVCString* text, const char* message) {
  RequireText(text ? text->Trim() : nullptr, message);
  return CopyText(text);
}

std::string OLKConnect::Ask(IOLKService& service, const Text& extensionId) {
  VCLog::Info("OLKConnectRequest, ExtensionId = '%@'", extensionId.get());
  const char* reference = "";
  service.Connect(Panel(extensionId), &reference);
  return reference;
}

std::string OLKConnectWithEndpoint::Ask(IOLKService& service, const Text& extensionId, const Text& endpoint) {
  VCLog::Info("OLKConnectWithEndpointRequest, ExtensionId = '%@', olkEndpoint = '%@'", extensionId.get(),
              endpoint.get());
  const char* reference = "";
  service.ConnectWithEndpoint(Panel(extensionId), endpoint->Equals("undefined"_s) ? nullptr : Utf8(endpoint),
                              &reference);
  return reference;
}

int OLKDisconnect::Ask(IOLKService& service, const Text& extensionId, const Text& reference) {
  VCLog::Info("OLKDisconnectRequest, ExtensionId = '%@'", extensionId.get());
  return service.Disconnect(Panel(extensionId), Utf8(reference));
}

int OLKFetchAccessToken::Ask(IOLKService& service, const Text& reference, const Text& extensionId, const Text& clientId,
                             const Text& clientSecret, const Text& userAccountGuid, const Text& serviceAccountGuid,
                             const Text& scope) {
  VCLog::Info("OLKFetchAccessTokenRequest, ExtensionId = '%@'", extensionId.get());
  return service.FetchAccessToken({Panel(extensionId), Utf8(reference), Utf8(clientId), Utf8(clientSecret),
                                   Utf8(userAccountGuid), Utf8(serviceAccountGuid), Utf8(scope)},
                                  {});
}

int OLKFetchContinueToken::Ask(IOLKService& service, const Text& extensionId, const Text& reference,
                               const Text& bearerToken, const Text& targetClientId, const Text& redirectUri,
                               const Text& scope, const Text& responseType, const Text& locale) {
  VCLog::Info("OLKFetchContinueTokenRequest, ExtensionId = '%@'", extensionId.get());
  return service.FetchContinueToken({Panel(extensionId), Utf8(reference), Utf8(bearerToken), Utf8(targetClientId),
                                     Utf8(redirectUri), Utf8(scope), Utf8(responseType), Utf8(locale)},
                                    nullptr);
}

int OLKLogoutUser::Ask(IOLKService& service, const Text& reference, const Text& extensionId,
                       const Text& userAccountGuid, const Text& clientId) {
  VCLog::Info("CmdOLKLogoutUser, ExtensionId = '%@'", extensionId.get());
  return service.LogoutUser({Panel(extensionId), Utf8(reference), Utf8(userAccountGuid), Utf8(clientId)}, nullptr);
}

int OLKSetProxyCredentials::Ask(IOLKService& service, const Text& extensionId, const Text& userName,
                                const Text& password) {
  return service.SetProxyCredentials(Utf8(extensionId), Utf8(userName), Utf8(password));
}

int OLKAttemptSSOJumpWorkflows::Ask(IOLKService& service, const Text& extensionId, bool openBrowser,
                                    const Text& reference, const Text& url, const Text& clientId,
                                    const Text& clientSecret, const Text& scope, const Text& userAccountGuid,
                                    const Text& targetClientId, const Text& targetScope, const Text& targetResponseType,
                                    const Text& targetLocale) {
  VCLog::Info("CmdOLKAttemptSSOJumpWorkflows, ExtensionId = '%@'", extensionId.get());
  return service.AttemptSSOJumpWorkflows(
      {Panel(extensionId), Utf8(reference), openBrowser, Utf8(url), Utf8(clientId), Utf8(clientSecret), Utf8(scope),
       Utf8(userAccountGuid), Utf8(targetClientId), Utf8(targetScope), Utf8(targetResponseType), Utf8(targetLocale)},
      nullptr);
}

}  // namespace tovi::commands
