// An extension's sign-in requests. They may run on any thread. Execute succeeds whenever the identity service returns;
// a status only tells whether the request has started, and its answer follows as an event that names the extension.
// The texts of a request hold secrets, and must never be logged.
#pragma once

#include <string>

#include "commands/command.h"
#include "services/identity/identity_service.h"

namespace tovi::commands {

// The three kinds of result.

class CmdOLKReferenceResult : public CmdExtensionCall {
 public:
  // The new connection's reference.
  IVCString* GetResult() const { return VCString::FromUTF8(m_reference); }

 protected:
  std::string m_reference;
};

class CmdOLKStatusResult : public CmdExtensionCall {
 public:
  int GetResult() const { return m_status; }

 protected:
  int m_status = 1;
};

class CmdOLKDataResult : public CmdExtensionCall {
 public:
  // Empty unless the status is 0.
  IVCString* GetResult() const { return VCString::FromUTF8(m_data); }
  int GetStatus() const { return m_status; }

 protected:
  std::string m_data;
  int m_status = 1;
};

class CmdOLKConnect : public CmdOLKReferenceResult {};
class CmdOLKConnectWithEndpoint : public CmdOLKReferenceResult {};
class CmdOLKDisconnect : public CmdOLKStatusResult {};
class CmdOLKFetchAccessToken : public CmdOLKStatusResult {};
class CmdOLKFetchAccounts : public CmdOLKDataResult {};
class CmdOLKFetchContinueToken : public CmdOLKStatusResult {};
class CmdOLKFetchUserProfileData : public CmdOLKDataResult {};
class CmdOLKLogoutUser : public CmdOLKStatusResult {};
class CmdOLKSetProxyCredentials : public CmdOLKStatusResult {};
class CmdOLKAttemptSSOJumpWorkflows : public CmdOLKStatusResult {};

class CmdOLKConnectImpl final : public CmdOLKConnect {
 public:
  CmdOLKConnectImpl(IServiceContext* context, const IVCString* extensionId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId;
  VCPtr<IOLKService> m_service;
};

class CmdOLKConnectWithEndpointImpl final : public CmdOLKConnectWithEndpoint {
 public:
  // The endpoint "undefined" is the default one.
  CmdOLKConnectWithEndpointImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* endpoint);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId, m_endpoint;
  VCPtr<IOLKService> m_service;
};

class CmdOLKDisconnectImpl final : public CmdOLKDisconnect {
 public:
  CmdOLKDisconnectImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* reference);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId, m_reference;
  VCPtr<IOLKService> m_service;
};

class CmdOLKFetchAccessTokenImpl final : public CmdOLKFetchAccessToken {
 public:
  CmdOLKFetchAccessTokenImpl(IServiceContext* context, const IVCString* reference, const IVCString* extensionId,
                             const IVCString* clientId, const IVCString* clientSecret, const IVCString* userAccountGuid,
                             const IVCString* serviceAccountGuid, const IVCString* scope);
  int Execute() override;

 private:
  VCPtr<IVCString> m_reference, m_extensionId, m_clientId, m_clientSecret, m_userAccountGuid, m_serviceAccountGuid,
      m_scope;
  VCPtr<IOLKService> m_service;
};

class CmdOLKFetchAccountsImpl final : public CmdOLKFetchAccounts {
 public:
  CmdOLKFetchAccountsImpl(IServiceContext* context, const IVCString* reference, const IVCString* extensionId,
                          const IVCString* clientId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_reference, m_extensionId, m_clientId;
  VCPtr<IOLKService> m_service;
};

class CmdOLKFetchContinueTokenImpl final : public CmdOLKFetchContinueToken {
 public:
  CmdOLKFetchContinueTokenImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* reference,
                               const IVCString* bearerToken, const IVCString* targetClientId,
                               const IVCString* redirectUri, const IVCString* scope, const IVCString* responseType,
                               const IVCString* locale);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId, m_reference, m_bearerToken, m_targetClientId, m_redirectUri, m_scope, m_responseType,
      m_locale;
  VCPtr<IOLKService> m_service;
};

class CmdOLKFetchUserProfileDataImpl final : public CmdOLKFetchUserProfileData {
 public:
  CmdOLKFetchUserProfileDataImpl(IServiceContext* context, const IVCString* reference, const IVCString* extensionId,
                                 const IVCString* userAccountGuid);
  int Execute() override;

 private:
  VCPtr<IVCString> m_reference, m_extensionId, m_userAccountGuid;
  VCPtr<IOLKService> m_service;
};

class CmdOLKLogoutUserImpl final : public CmdOLKLogoutUser {
 public:
  CmdOLKLogoutUserImpl(IServiceContext* context, const IVCString* reference, const IVCString* extensionId,
                       const IVCString* userAccountGuid, const IVCString* clientId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_reference, m_extensionId, m_userAccountGuid, m_clientId;
  VCPtr<IOLKService> m_service;
};

class CmdOLKSetProxyCredentialsImpl final : public CmdOLKSetProxyCredentials {
 public:
  CmdOLKSetProxyCredentialsImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* userName,
                                const IVCString* password);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId, m_userName, m_password;
  VCPtr<IOLKService> m_service;
};

class CmdOLKAttemptSSOJumpWorkflowsImpl final : public CmdOLKAttemptSSOJumpWorkflows {
 public:
  CmdOLKAttemptSSOJumpWorkflowsImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* reference,
                                    const IVCBool* openBrowser, const IVCString* url, const IVCString* clientId,
                                    const IVCString* clientSecret, const IVCString* scope,
                                    const IVCString* userAccountGuid, const IVCString* targetClientId,
                                    const IVCString* targetScope, const IVCString* targetResponseType,
                                    const IVCString* targetLocale);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId, m_reference, m_url, m_clientId, m_clientSecret, m_scope, m_userAccountGuid,
      m_targetClientId, m_targetScope, m_targetResponseType, m_targetLocale;
  bool m_openBrowser;
  VCPtr<IOLKService> m_service;
};

}  // namespace tovi::commands
