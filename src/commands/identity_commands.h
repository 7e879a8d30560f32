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

// Sign-out, profile and jump requests fail with it, code 38, when there is no identity service.
inline constexpr char kServiceNotFound[] = "Failed to retrieve OLKService";

// Null for null; the service decides which texts may be missing.
inline const char* Utf8(const Text& text) { return text ? text->UTF8CString() : nullptr; }
inline services::vantrell::Caller Panel(const Text& extensionId) {
  return {services::vantrell::CallerKind::kPanel, Utf8(extensionId)};
}
Text RequireMoreThanBlanks(const IVCString* text, const char* message);
inline auto Copies(const auto*... texts) { return std::tuple{CopyText(texts)...}; }

}  // namespace olk

struct OLKConnect {
  static auto Take(const IVCString* extensionId) {
    return std::tuple{RequireText(extensionId, "CmdOLKConnectImpl, extensionID not specified")};
  }
  static std::string Ask(IOLKService& service, const olk::Text& extensionId);
};
using CmdOLKConnectImpl = ServiceCommand<CmdOLKReferenceResult, OLKConnect>;

// The endpoint "undefined" is the default one.
struct OLKConnectWithEndpoint {
  static auto Take(const IVCString* extensionId, const IVCString* endpoint) {
    return std::tuple{RequireText(extensionId, "CmdOLKConnectWithEndpointImpl, extensionId not specified"),
                      RequireText(endpoint, "CmdOLKConnectWithEndpointImpl, olkEndpoint not specified")};
  }
  static std::string Ask(IOLKService& service, const olk::Text& extensionId, const olk::Text& endpoint);
};
using CmdOLKConnectWithEndpointImpl = ServiceCommand<CmdOLKReferenceResult, OLKConnectWithEndpoint>;

struct OLKDisconnect {
  static auto Take(const IVCString* extensionId, const IVCString* reference) {
    return std::tuple{RequireText(extensionId, "CmdOLKDisconnectImpl, extensionID not specified"),
                      CopyText(Require(reference, "CmdOLKDisconnectImpl, olkRef not specified"))};
  }
  static int Ask(IOLKService& service, const olk::Text& extensionId, const olk::Text& reference);
};
using CmdOLKDisconnectImpl = ServiceCommand<CmdOLKStatusResult, OLKDisconnect>;

struct OLKFetchAccessToken {
  static auto Take(const IVCString* reference, const IVCString* extensionId, const IVCString* clientId,
                   const IVCString* clientSecret, const IVCString* userAccountGuid, const IVCString* serviceAccountGuid,
                   const IVCString* scope) {
    return std::tuple_cat(std::tuple{CopyText(reference),
                                     RequireText(extensionId, "CmdOLKFetchAccessTokenImpl, extensionID not specified")},
                          olk::Copies(clientId, clientSecret, userAccountGuid, serviceAccountGuid, scope));
  }
  static int Ask(IOLKService& service, const olk::Text& reference, const olk::Text& extensionId,
                 const olk::Text& clientId, const olk::Text& clientSecret, const olk::Text& userAccountGuid,
                 const olk::Text& serviceAccountGuid, const olk::Text& scope);
};
using CmdOLKFetchAccessTokenImpl = ServiceCommand<CmdOLKStatusResult, OLKFetchAccessToken>;

struct OLKFetchContinueToken {
  static auto Take(const IVCString* extensionId, const IVCString* reference, const IVCString* bearerToken,
                   const IVCString* targetClientId, const IVCString* redirectUri, const IVCString* scope,
                   const IVCString* responseType, const IVCString* locale) {
    // Only the middle ones check, in this order.
    return std::tuple_cat(
        olk::Copies(extensionId),
        std::tuple{RequireText(reference, "CmdOLKFetchContinueTokenImpl, olkRef not specified"),
                   RequireText(bearerToken, "CmdOLKFetchContinueTokenImpl, bearerToken not specified"),
                   RequireText(targetClientId, "CmdOLKFetchContinueTokenImpl, targetClientId not specified")},
        olk::Copies(redirectUri, scope, responseType, locale));
  }
  static int Ask(IOLKService& service, const olk::Text& extensionId, const olk::Text& reference,
                 const olk::Text& bearerToken, const olk::Text& targetClientId, const olk::Text& redirectUri,
                 const olk::Text& scope, const olk::Text& responseType, const olk::Text& locale);
};
using CmdOLKFetchContinueTokenImpl = ServiceCommand<CmdOLKStatusResult, OLKFetchContinueToken>;

// What the two requests for data differ in.
struct OLKDataForm {
  int (IOLKService::*fetch)(const services::vantrell::Caller&, const char*, const char*, const char**);
  const char* missingExtensionId;
  const char* logLine;  // with the extension id
  const char* missingService = nullptr;
};

template <const OLKDataForm& kForm>
struct OLKFetchData {
  static constexpr const char* kServiceNotFound = kForm.missingService;
  static auto Take(const IVCString* reference, const IVCString* extensionId, const IVCString* key) {
    return std::tuple{CopyText(reference), RequireText(extensionId, kForm.missingExtensionId), CopyText(key)};
  }
  static CmdOLKDataResult::Answer Ask(IOLKService& service, const olk::Text& reference, const olk::Text& extensionId,
                                      const olk::Text& key) {
    VCLog::Info(kForm.logLine, extensionId.get());
    const char* data = "";
    const int status = (service.*kForm.fetch)(olk::Panel(extensionId), olk::Utf8(reference), olk::Utf8(key), &data);
    return {status, data};
  }
};

inline constexpr OLKDataForm kFetchAccounts{&IOLKService::FetchAccounts,
                                            "CmdOLKFetchAccountsImpl, extensionID not specified",
                                            "OLKFetchAccountsImpl, ExtensionId = '%@'"};
inline constexpr OLKDataForm kFetchUserProfileData{
    &IOLKService::FetchUserProfileData, "CmdOLKFetchUserProfileDataImpl, extensionID not specified",
    "CmdOLKFetchUserProfileData, ExtensionId = '%@'", olk::kServiceNotFound};
using CmdOLKFetchAccountsImpl = ServiceCommand<CmdOLKDataResult, OLKFetchData<kFetchAccounts>>;
using CmdOLKFetchUserProfileDataImpl = ServiceCommand<CmdOLKDataResult, OLKFetchData<kFetchUserProfileData>>;

struct OLKLogoutUser {
  static constexpr const char* kServiceNotFound = olk::kServiceNotFound;
  static auto Take(const IVCString* reference, const IVCString* extensionId, const IVCString* userAccountGuid,
                   const IVCString* clientId) {
    return std::tuple{CopyText(reference), RequireText(extensionId, "CmdOLKLogoutUserImpl, extensionID not specified"),
                      CopyText(userAccountGuid), CopyText(clientId)};
  }
  static int Ask(IOLKService& service, const olk::Text& reference, const olk::Text& extensionId,
                 const olk::Text& userAccountGuid, const olk::Text& clientId);
};
using CmdOLKLogoutUserImpl = ServiceCommand<CmdOLKStatusResult, OLKLogoutUser>;

struct OLKSetProxyCredentials {
  static auto Take(const IVCString* extensionId, const IVCString* userName, const IVCString* password) {
    return std::tuple{
        olk::RequireMoreThanBlanks(extensionId, "CmdOLKSetProxyCredentialsImpl, extensionId not specified"),
        olk::RequireMoreThanBlanks(userName, "CmdOLKSetProxyCredentialsImpl, proxyUsername not specified"),
        CopyText(Require(password, "CmdOLKSetProxyCredentialsImpl, proxyPassword not specified"))};
  }
  static int Ask(IOLKService& service, const olk::Text& extensionId, const olk::Text& userName,
                 const olk::Text& password);
};
using CmdOLKSetProxyCredentialsImpl = ServiceCommand<CmdOLKStatusResult, OLKSetProxyCredentials>;

struct OLKAttemptSSOJumpWorkflows {
  static constexpr const char* kServiceNotFound = olk::kServiceNotFound;
  static auto Take(const IVCString* extensionId, const IVCString* reference, const IVCBool* openBrowser,
                   const IVCString* url, const IVCString* clientId, const IVCString* clientSecret,
                   const IVCString* scope, const IVCString* userAccountGuid, const IVCString* targetClientId,
                   const IVCString* targetScope, const IVCString* targetResponseType, const IVCString* targetLocale) {
    return std::tuple_cat(
        std::tuple{RequireText(extensionId, "CmdOLKAttemptSSOJumpWorkflowsImpl, extensionID not specified"),
                   NotNull(openBrowser)->BoolValue()},
        olk::Copies(reference, url, clientId, clientSecret, scope, userAccountGuid, targetClientId, targetScope,
                    targetResponseType, targetLocale));
  }
  static int Ask(IOLKService& service, const olk::Text& extensionId, bool openBrowser, const olk::Text& reference,
                 const olk::Text& url, const olk::Text& clientId, const olk::Text& clientSecret, const olk::Text& scope,
                 const olk::Text& userAccountGuid, const olk::Text& targetClientId, const olk::Text& targetScope,
                 const olk::Text& targetResponseType, const olk::Text& targetLocale);
};
using CmdOLKAttemptSSOJumpWorkflowsImpl = ServiceCommand<CmdOLKStatusResult, OLKAttemptSSOJumpWorkflows>;

}  // namespace tovi::commands
