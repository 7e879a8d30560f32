#pragma once

#include <string>

#include "core/service/service.h"
#include "services/messaging/messaging_service.h"

namespace tovi::services::ui::html {

// The functions that a panel's page calls. Texts are UTF-8, and each call needs a pool.
//
// No function throws. A failure is logged, and the answer is then its code or, in place of a text, the code's name. One
// that has no code is VantrellErrorCode_unknown or "Unknown Exception occured".
class VantrellClassJS {
 public:
  using Text = std::string_view;

  explicit VantrellClassJS(VCPtr<IServiceContext> context) : m_context(std::move(context)) {}

  // `senderId` is the calling panel's extension, whose share the event waits in.
  int dispatchEvent(Text senderId, Text type, Text scope, Text appId, Text extensionId, Text data) const;
  // kEvalScriptError after any failure.
  std::string evalScript(Text extensionId, Text script, Text requestId) const;
  // A file URL, or "Invalid Input Params" for a kind that is not known.
  std::string getSystemPath(Text extensionId, Text kind) const;
  int requestOpenExtension(Text extensionId, Text targetId, Text parameters) const;
  // The path of the dump.
  std::string dumpInstallationInfo() const;
  // Empty after any failure.
  std::string getCurrentOlkUserId() const;
  int setPanelMenu(Text extensionId, Text xml) const;
  int updatePanelMenuItem(Text extensionId, Text label, bool enabled, bool checked) const;

  // These answer JSON.
  std::string getNetworkPreferences(Text extensionId) const;
  std::string getHostEnvironment(Text extensionId) const;
  // Five false flags after any failure.
  std::string getHostCapabilities(Text extensionId) const;
  // `ids` is a JSON array of strings, or empty for all extensions.
  std::string getExtensions(Text ids) const;
  std::string initResourceBundle(Text extensionId) const;

  // Signing in. A code is the status with which the request started, and its answer follows as an event.
  std::string olkConnect(Text extensionId) const;
  std::string olkConnectWithEndpoint(Text extensionId, Text endpoint) const;
  int olkDisconnect(Text extensionId, Text reference) const;
  int olkFetchAccessToken(Text extensionId, Text reference, Text clientId, Text clientSecret, Text userAccountGuid,
                          Text serviceAccountGuid, Text scope) const;
  int olkFetchContinueToken(Text extensionId, Text reference, Text bearerToken, Text targetClientId, Text redirectUri,
                            Text scope, Text responseType, Text locale) const;
  std::string olkFetchAccounts(Text extensionId, Text reference, Text clientId) const;
  std::string olkFetchUserProfileData(Text extensionId, Text reference, Text userAccountGuid) const;
  int olkLogoutUser(Text extensionId, Text reference, Text userAccountGuid, Text clientId) const;
  int olkSetProxyCredentials(Text extensionId, Text userName, Text password) const;
  int olkAttemptSSOJumpWorkflows(Text extensionId, Text reference, bool openBrowser, Text url, Text clientId,
                                 Text clientSecret, Text scope, Text userAccountGuid, Text targetClientId,
                                 Text targetScope, Text targetResponseType, Text targetLocale) const;

  // Other applications. Success means "yes".
  std::string borvixGetTargetSpecifiers() const;
  int borvixLaunchApp(Text targetSpecifier, Text focus, Text commandLine) const;
  int borvixIsAppRunning(Text targetSpecifier) const;
  int borvixIsAppInstalled(Text targetSpecifier) const;
  // Empty after any failure.
  std::string borvixGetAppPath(Text targetSpecifier) const;
  // `listener` gets `token` as its context.
  int borvixAddMessageListener(Text type, borvix::MessageListenerCallback listener, void* token) const;
  int borvixRemoveMessageListener(Text type, borvix::MessageListenerCallback listener, void* token) const;
  int borvixDispatchMessage(Text type, Text data) const;

 private:
  const VCPtr<IServiceContext> m_context;
};

inline constexpr char kEvalScriptError[] = "EvalScript error.";

}  // namespace tovi::services::ui::html
