// An extension's sign-in requests. They may run on any thread. Execute succeeds whenever the identity service returns;
// a status only tells whether the request has started, and its answer follows as an event that names the extension.
// The texts of a request hold secrets, and must never be logged.
#pragma once

#include <string>

#include "commands/service_command.h"
#include "services/identity/identity_service.h"

namespace tovi::commands {

// The three kinds of result.

class CmdOLKReferenceResult : public CmdExtensionCall {
 public:
  // The new connection's reference.
  IVCString* GetResult() const { return VCString::FromUTF8(m_reference); }

 protected:
  int Keep(std::string reference) {
    m_reference = std::move(reference);
    return VantrellErrorCode_success;
  }

 private:
  std::string m_reference;
};

class CmdOLKStatusResult : public CmdExtensionCall {
 public:
  int GetResult() const { return m_status; }

 protected:
  int Keep(int status) {
    m_status = status;
    return VantrellErrorCode_success;
  }

 private:
  int m_status = 1;
};

class CmdOLKDataResult : public CmdExtensionCall {
 public:
  struct Answer {
    int status;
    std::string data;
  };

  // Empty unless the status is 0.
  IVCString* GetResult() const { return VCString::FromUTF8(m_answer.data); }
  int GetStatus() const { return m_answer.status; }

 protected:
  int Keep(Answer answer) {
    m_answer = std::move(answer);
    return VantrellErrorCode_success;
  }

 private:
  Answer m_answer{1, {}};
};

namespace olk {

using Text = VCPtr<IVCString>;

// Null for null; the service decides which texts may be missing.
inline const char* Utf8(const Text& text) { return text ? text->UTF8CString() : nullptr; }
inline services::vantrell::Caller Panel(const Text& extensionId) {
  return {services::vantrell::CallerKind::kPanel, Utf8(extensionId)};
}
Text RequireMoreThanBlanks(const IVCString* text, const char* message);

struct Connect {
  using Result = CmdOLKReferenceResult;
  using Service = IOLKService;
  static auto Take(const IVCString* extensionId) {
    return std::tuple{RequireText(extensionId, "CmdOLKConnectImpl, extensionID not specified")};
  }
  static std::string Ask(IOLKService& service, const Text& extensionId);
};

// The endpoint "undefined" is the default one.
struct ConnectWithEndpoint {
  using Result = CmdOLKReferenceResult;
  using Service = IOLKService;
  static auto Take(const IVCString* extensionId, const IVCString* endpoint) {
    return std::tuple{RequireText(extensionId, "CmdOLKConnectWithEndpointImpl, extensionId not specified"),
                      RequireText(endpoint, "CmdOLKConnectWithEndpointImpl, olkEndpoint not specified")};
  }
  static std::string Ask(IOLKService& service, const Text& extensionId, const Text& endpoint);
};

struct Disconnect {
  using Result = CmdOLKStatusResult;
  using Service = IOLKService;
  static auto Take(const IVCString* extensionId, const IVCString* reference) {
    return std::tuple{RequireText(extensionId, "CmdOLKDisconnectImpl, extensionID not specified"),
                      CopyText(Require(reference, "CmdOLKDisconnectImpl, olkRef not specified"))};
  }
  static int Ask(IOLKService& service, const Text& extensionId, const Text& reference);
};

struct FetchAccessToken {
  using Result = CmdOLKStatusResult;
  using Service = IOLKService;
  static auto Take(const IVCString* reference, const IVCString* extensionId, const IVCString* clientId,
                   const IVCString* clientSecret, const IVCString* userAccountGuid, const IVCString* serviceAccountGuid,
                   const IVCString* scope) {
    return std::tuple{CopyText(reference),
                      RequireText(extensionId, "CmdOLKFetchAccessTokenImpl, extensionID not specified"),
                      CopyText(clientId),
                      CopyText(clientSecret),
                      CopyText(userAccountGuid),
                      CopyText(serviceAccountGuid),
                      CopyText(scope)};
  }
  static int Ask(IOLKService& service, const Text& reference, const Text& extensionId, const Text& clientId,
                 const Text& clientSecret, const Text& userAccountGuid, const Text& serviceAccountGuid,
                 const Text& scope);
};

struct FetchAccounts {
  using Result = CmdOLKDataResult;
  using Service = IOLKService;
  static auto Take(const IVCString* reference, const IVCString* extensionId, const IVCString* clientId) {
    return std::tuple{CopyText(reference),
                      RequireText(extensionId, "CmdOLKFetchAccountsImpl, extensionID not specified"),
                      CopyText(clientId)};
  }
  static Result::Answer Ask(IOLKService& service, const Text& reference, const Text& extensionId, const Text& clientId);
};

struct FetchContinueToken {
  using Result = CmdOLKStatusResult;
  using Service = IOLKService;
  static auto Take(const IVCString* extensionId, const IVCString* reference, const IVCString* bearerToken,
                   const IVCString* targetClientId, const IVCString* redirectUri, const IVCString* scope,
                   const IVCString* responseType, const IVCString* locale) {
    return std::tuple{CopyText(extensionId),
                      RequireText(reference, "CmdOLKFetchContinueTokenImpl, olkRef not specified"),
                      RequireText(bearerToken, "CmdOLKFetchContinueTokenImpl, bearerToken not specified"),
                      RequireText(targetClientId, "CmdOLKFetchContinueTokenImpl, targetClientId not specified"),
                      CopyText(redirectUri),
                      CopyText(scope),
                      CopyText(responseType),
                      CopyText(locale)};
  }
  static int Ask(IOLKService& service, const Text& extensionId, const Text& reference, const Text& bearerToken,
                 const Text& targetClientId, const Text& redirectUri, const Text& scope, const Text& responseType,
                 const Text& locale);
};

struct FetchUserProfileData {
  using Result = CmdOLKDataResult;
  using Service = IOLKService;
  static auto Take(const IVCString* reference, const IVCString* extensionId, const IVCString* userAccountGuid) {
    return std::tuple{CopyText(reference),
                      RequireText(extensionId, "CmdOLKFetchUserProfileDataImpl, extensionID not specified"),
                      CopyText(userAccountGuid)};
  }
  static Result::Answer Ask(IOLKService& service, const Text& reference, const Text& extensionId,
                            const Text& userAccountGuid);
};

struct LogoutUser {
  using Result = CmdOLKStatusResult;
  using Service = IOLKService;
  static auto Take(const IVCString* reference, const IVCString* extensionId, const IVCString* userAccountGuid,
                   const IVCString* clientId) {
    return std::tuple{CopyText(reference), RequireText(extensionId, "CmdOLKLogoutUserImpl, extensionID not specified"),
                      CopyText(userAccountGuid), CopyText(clientId)};
  }
  static int Ask(IOLKService& service, const Text& reference, const Text& extensionId, const Text& userAccountGuid,
                 const Text& clientId);
};

struct SetProxyCredentials {
  using Result = CmdOLKStatusResult;
  using Service = IOLKService;
  static auto Take(const IVCString* extensionId, const IVCString* userName, const IVCString* password) {
    return std::tuple{RequireMoreThanBlanks(extensionId, "CmdOLKSetProxyCredentialsImpl, extensionId not specified"),
                      RequireMoreThanBlanks(userName, "CmdOLKSetProxyCredentialsImpl, proxyUsername not specified"),
                      CopyText(Require(password, "CmdOLKSetProxyCredentialsImpl, proxyPassword not specified"))};
  }
  static int Ask(IOLKService& service, const Text& extensionId, const Text& userName, const Text& password);
};

struct AttemptSSOJumpWorkflows {
  using Result = CmdOLKStatusResult;
  using Service = IOLKService;
  static auto Take(const IVCString* extensionId, const IVCString* reference, const IVCBool* openBrowser,
                   const IVCString* url, const IVCString* clientId, const IVCString* clientSecret,
                   const IVCString* scope, const IVCString* userAccountGuid, const IVCString* targetClientId,
                   const IVCString* targetScope, const IVCString* targetResponseType, const IVCString* targetLocale) {
    return std::tuple{RequireText(extensionId, "CmdOLKAttemptSSOJumpWorkflowsImpl, extensionID not specified"),
                      CopyText(reference),
                      CopyText(url),
                      CopyText(clientId),
                      CopyText(clientSecret),
                      CopyText(scope),
                      CopyText(userAccountGuid),
                      CopyText(targetClientId),
                      CopyText(targetScope),
                      CopyText(targetResponseType),
                      CopyText(targetLocale),
                      NotNull(openBrowser)->BoolValue()};
  }
  static int Ask(IOLKService& service, const Text& extensionId, const Text& reference, const Text& url,
                 const Text& clientId, const Text& clientSecret, const Text& scope, const Text& userAccountGuid,
                 const Text& targetClientId, const Text& targetScope, const Text& targetResponseType,
                 const Text& targetLocale, bool openBrowser);
};

}  // namespace olk

using CmdOLKConnectImpl = ServiceCommand<olk::Connect>;
using CmdOLKConnectWithEndpointImpl = ServiceCommand<olk::ConnectWithEndpoint>;
using CmdOLKDisconnectImpl = ServiceCommand<olk::Disconnect>;
using CmdOLKFetchAccessTokenImpl = ServiceCommand<olk::FetchAccessToken>;
using CmdOLKFetchAccountsImpl = ServiceCommand<olk::FetchAccounts>;
using CmdOLKFetchContinueTokenImpl = ServiceCommand<olk::FetchContinueToken>;
using CmdOLKFetchUserProfileDataImpl = ServiceCommand<olk::FetchUserProfileData>;
using CmdOLKLogoutUserImpl = ServiceCommand<olk::LogoutUser>;
using CmdOLKSetProxyCredentialsImpl = ServiceCommand<olk::SetProxyCredentials>;
using CmdOLKAttemptSSOJumpWorkflowsImpl = ServiceCommand<olk::AttemptSSOJumpWorkflows>;

}  // namespace tovi::commands
