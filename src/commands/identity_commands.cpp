#include "commands/identity_commands.h"

namespace tovi::commands {
namespace {

using services::vantrell::CallerKind;

// The service decides which texts may be missing.
const char* Utf8(const IVCString* text) { return text ? text->UTF8CString() : nullptr; }

VCPtr<IVCString> RequireMoreThanBlanks(const IVCString* text, const char* message) {
  RequireText(text ? text->Trim() : nullptr, message);
  return CopyText(text);
}

IOLKService* IdentityService(IServiceContext* context) {
  RequireContext(context);
  return context->Get<IOLKService>();
}

}  // namespace

CmdOLKConnectImpl::CmdOLKConnectImpl(IServiceContext* context, const IVCString* extensionId)
    : m_extensionId(RequireText(extensionId, "CmdOLKConnectImpl, extensionID not specified")),
      m_service(IdentityService(context)) {}

int CmdOLKConnectImpl::Execute() {
  VCLog::Info("OLKConnectRequest, ExtensionId = '%@'", m_extensionId);
  const char* reference = "";
  m_service->Connect(CallerKind::kPanel, Utf8(m_extensionId), &reference);
  m_reference = reference;
  return VantrellErrorCode_success;
}

CmdOLKConnectWithEndpointImpl::CmdOLKConnectWithEndpointImpl(IServiceContext* context, const IVCString* extensionId,
                                                             const IVCString* endpoint)
    : m_extensionId(RequireText(extensionId, "CmdOLKConnectWithEndpointImpl, extensionId not specified")),
      m_endpoint(RequireText(endpoint, "CmdOLKConnectWithEndpointImpl, olkEndpoint not specified")),
      m_service(IdentityService(context)) {}

int CmdOLKConnectWithEndpointImpl::Execute() {
  VCLog::Info("OLKConnectWithEndpointRequest, ExtensionId = '%@', olkEndpoint = '%@'", m_extensionId, m_endpoint);
  const char* endpoint = m_endpoint->Equals("undefined"_s) ? nullptr : Utf8(m_endpoint);
  const char* reference = "";
  m_service->ConnectWithEndpoint(CallerKind::kPanel, Utf8(m_extensionId), endpoint, &reference);
  m_reference = reference;
  return VantrellErrorCode_success;
}

CmdOLKDisconnectImpl::CmdOLKDisconnectImpl(IServiceContext* context, const IVCString* extensionId,
                                           const IVCString* reference)
    : m_extensionId(RequireText(extensionId, "CmdOLKDisconnectImpl, extensionID not specified")),
      m_reference(CopyText(Require(reference, "CmdOLKDisconnectImpl, olkRef not specified"))),
      m_service(IdentityService(context)) {}

int CmdOLKDisconnectImpl::Execute() {
  VCLog::Info("OLKDisconnectRequest, ExtensionId = '%@'", m_extensionId);
  m_status = m_service->Disconnect(CallerKind::kPanel, Utf8(m_extensionId), Utf8(m_reference));
  return VantrellErrorCode_success;
}

CmdOLKFetchAccessTokenImpl::CmdOLKFetchAccessTokenImpl(IServiceContext* context, const IVCString* reference,
                                                       const IVCString* extensionId, const IVCString* clientId,
                                                       const IVCString* clientSecret, const IVCString* userAccountGuid,
                                                       const IVCString* serviceAccountGuid, const IVCString* scope)
    : m_reference(CopyText(reference)),
      m_extensionId(RequireText(extensionId, "CmdOLKFetchAccessTokenImpl, extensionID not specified")),
      m_clientId(CopyText(clientId)),
      m_clientSecret(CopyText(clientSecret)),
      m_userAccountGuid(CopyText(userAccountGuid)),
      m_serviceAccountGuid(CopyText(serviceAccountGuid)),
      m_scope(CopyText(scope)),
      m_service(IdentityService(context)) {}

int CmdOLKFetchAccessTokenImpl::Execute() {
  VCLog::Info("OLKFetchAccessTokenRequest, ExtensionId = '%@'", m_extensionId);
  m_status = m_service->FetchAccessTokenForPanel({Utf8(m_extensionId), Utf8(m_reference), Utf8(m_clientId),
                                                  Utf8(m_clientSecret), Utf8(m_userAccountGuid),
                                                  Utf8(m_serviceAccountGuid), Utf8(m_scope)});
  return VantrellErrorCode_success;
}

CmdOLKFetchAccountsImpl::CmdOLKFetchAccountsImpl(IServiceContext* context, const IVCString* reference,
                                                 const IVCString* extensionId, const IVCString* clientId)
    : m_reference(CopyText(reference)),
      m_extensionId(RequireText(extensionId, "CmdOLKFetchAccountsImpl, extensionID not specified")),
      m_clientId(CopyText(clientId)),
      m_service(IdentityService(context)) {}

int CmdOLKFetchAccountsImpl::Execute() {
  VCLog::Info("OLKFetchAccountsImpl, ExtensionId = '%@'", m_extensionId);
  m_status = m_service->FetchAccountsForPanel(Utf8(m_extensionId), Utf8(m_reference), Utf8(m_clientId), m_data);
  return VantrellErrorCode_success;
}

CmdOLKFetchContinueTokenImpl::CmdOLKFetchContinueTokenImpl(IServiceContext* context, const IVCString* extensionId,
                                                           const IVCString* reference, const IVCString* bearerToken,
                                                           const IVCString* targetClientId,
                                                           const IVCString* redirectUri, const IVCString* scope,
                                                           const IVCString* responseType, const IVCString* locale)
    : m_extensionId(CopyText(extensionId)),
      m_reference(RequireText(reference, "CmdOLKFetchContinueTokenImpl, olkRef not specified")),
      m_bearerToken(RequireText(bearerToken, "CmdOLKFetchContinueTokenImpl, bearerToken not specified")),
      m_targetClientId(RequireText(targetClientId, "CmdOLKFetchContinueTokenImpl, targetClientId not specified")),
      m_redirectUri(CopyText(redirectUri)),
      m_scope(CopyText(scope)),
      m_responseType(CopyText(responseType)),
      m_locale(CopyText(locale)),
      m_service(IdentityService(context)) {}

int CmdOLKFetchContinueTokenImpl::Execute() {
  VCLog::Info("OLKFetchContinueTokenRequest, ExtensionId = '%@'", m_extensionId);
  m_status = m_service->FetchContinueTokenForPanel({Utf8(m_extensionId), Utf8(m_reference), Utf8(m_bearerToken),
                                                    Utf8(m_targetClientId), Utf8(m_redirectUri), Utf8(m_scope),
                                                    Utf8(m_responseType), Utf8(m_locale)});
  return VantrellErrorCode_success;
}

CmdOLKFetchUserProfileDataImpl::CmdOLKFetchUserProfileDataImpl(IServiceContext* context, const IVCString* reference,
                                                               const IVCString* extensionId,
                                                               const IVCString* userAccountGuid)
    : m_reference(CopyText(reference)),
      m_extensionId(RequireText(extensionId, "CmdOLKFetchUserProfileDataImpl, extensionID not specified")),
      m_userAccountGuid(CopyText(userAccountGuid)),
      m_service(IdentityService(context)) {}

int CmdOLKFetchUserProfileDataImpl::Execute() {
  VCLog::Info("CmdOLKFetchUserProfileData, ExtensionId = '%@'", m_extensionId);
  m_status =
      m_service->FetchUserProfileDataForPanel(Utf8(m_extensionId), Utf8(m_reference), Utf8(m_userAccountGuid), m_data);
  return VantrellErrorCode_success;
}

CmdOLKLogoutUserImpl::CmdOLKLogoutUserImpl(IServiceContext* context, const IVCString* reference,
                                           const IVCString* extensionId, const IVCString* userAccountGuid,
                                           const IVCString* clientId)
    : m_reference(CopyText(reference)),
      m_extensionId(RequireText(extensionId, "CmdOLKLogoutUserImpl, extensionID not specified")),
      m_userAccountGuid(CopyText(userAccountGuid)),
      m_clientId(CopyText(clientId)),
      m_service(IdentityService(context)) {}

int CmdOLKLogoutUserImpl::Execute() {
  VCLog::Info("CmdOLKLogoutUser, ExtensionId = '%@'", m_extensionId);
  m_status = m_service->LogoutUserForPanel(
      {Utf8(m_extensionId), Utf8(m_reference), Utf8(m_userAccountGuid), Utf8(m_clientId)});
  return VantrellErrorCode_success;
}

CmdOLKSetProxyCredentialsImpl::CmdOLKSetProxyCredentialsImpl(IServiceContext* context, const IVCString* extensionId,
                                                             const IVCString* userName, const IVCString* password)
    : m_extensionId(RequireMoreThanBlanks(extensionId, "CmdOLKSetProxyCredentialsImpl, extensionId not specified")),
      m_userName(RequireMoreThanBlanks(userName, "CmdOLKSetProxyCredentialsImpl, proxyUsername not specified")),
      m_password(CopyText(Require(password, "CmdOLKSetProxyCredentialsImpl, proxyPassword not specified"))),
      m_service(IdentityService(context)) {}

int CmdOLKSetProxyCredentialsImpl::Execute() {
  m_status = m_service->SetProxyCredentials(Utf8(m_extensionId), Utf8(m_userName), Utf8(m_password));
  return VantrellErrorCode_success;
}

CmdOLKAttemptSSOJumpWorkflowsImpl::CmdOLKAttemptSSOJumpWorkflowsImpl(
    IServiceContext* context, const IVCString* extensionId, const IVCString* reference, const IVCBool* openBrowser,
    const IVCString* url, const IVCString* clientId, const IVCString* clientSecret, const IVCString* scope,
    const IVCString* userAccountGuid, const IVCString* targetClientId, const IVCString* targetScope,
    const IVCString* targetResponseType, const IVCString* targetLocale)
    : m_extensionId(RequireText(extensionId, "CmdOLKAttemptSSOJumpWorkflowsImpl, extensionID not specified")),
      m_reference(CopyText(reference)),
      m_url(CopyText(url)),
      m_clientId(CopyText(clientId)),
      m_clientSecret(CopyText(clientSecret)),
      m_scope(CopyText(scope)),
      m_userAccountGuid(CopyText(userAccountGuid)),
      m_targetClientId(CopyText(targetClientId)),
      m_targetScope(CopyText(targetScope)),
      m_targetResponseType(CopyText(targetResponseType)),
      m_targetLocale(CopyText(targetLocale)),
      m_openBrowser(NotNull(openBrowser)->BoolValue()),
      m_service(IdentityService(context)) {}

int CmdOLKAttemptSSOJumpWorkflowsImpl::Execute() {
  VCLog::Info("CmdOLKAttemptSSOJumpWorkflows, ExtensionId = '%@'", m_extensionId);
  m_status = m_service->AttemptSSOJumpWorkflowsForPanel(
      {Utf8(m_extensionId), Utf8(m_reference), m_openBrowser, Utf8(m_url), Utf8(m_clientId), Utf8(m_clientSecret),
       Utf8(m_scope), Utf8(m_userAccountGuid), Utf8(m_targetClientId), Utf8(m_targetScope), Utf8(m_targetResponseType),
       Utf8(m_targetLocale)});
  return VantrellErrorCode_success;
}

}  // namespace tovi::commands
