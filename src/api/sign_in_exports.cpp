#include "api/export_frame.h"
#include "services/identity/identity_service.h"

using namespace tovi;
using namespace tovi::api;
using tovi::services::vantrell::Caller;
using tovi::services::vantrell::CallerKind;

namespace {

int StatusOfFailure(int code) {
  if (code == VantrellErrorCode_unknown) return VantrellOLKStatus_UnknownFailure;
  return code == VantrellErrorCode_invalidParam ? VantrellOLKStatus_MissingArgument : VantrellOLKStatus_Unavailable;
}

Caller Host(const char* callerId) { return {CallerKind::kHost, callerId}; }

IOLKService& IdentityService(const IVantrell& runtime) {
  IOLKService* service = runtime.GetOLKService();
  ThrowUnless(service != nullptr, VantrellErrorCode_internalError, "Unable to Initialize OLK Service Instance");
  return *service;
}

int RunSignIn(const char* name, const auto& operation) {
  return RunExport({.name = name, .resultOfFailure = StatusOfFailure},
                   [&](IVantrell& runtime) { return operation(IdentityService(runtime)); });
}

}  // namespace

int VantrellOLKConnect(const char* callerId, const char** outReference) {
  return RunSignIn(__func__, [&](IOLKService& service) { return service.Connect(Host(callerId), outReference); });
}

int VantrellOLKConnectWithEndpoint(const char* callerId, const char* endpoint, const char** outReference) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.ConnectWithEndpoint(Host(callerId), endpoint && *endpoint ? endpoint : nullptr, outReference);
  });
}

int VantrellOLKDisconnect(const char* callerId, const char* reference) {
  return RunSignIn(__func__, [&](IOLKService& service) { return service.Disconnect(Host(callerId), reference); });
}

int VantrellOLKFetchAccounts(const char* callerId, const char* reference, const char* clientId,
                             const char** outAccounts) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.FetchAccounts(Host(callerId), reference, clientId, outAccounts);
  });
}

int VantrellOLKFetchUserProfileData(const char* callerId, const char* reference, const char* userAccountGuid,
                                    const char** outProfile) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.FetchUserProfileData(Host(callerId), reference, userAccountGuid, outProfile);
  });
}

int VantrellOLKFetchAccessToken(const char* callerId, const char* reference, const char* clientId,
                                const char* clientSecret, const char* userAccountGuid, VantrellOLKCallback callback,
                                const char* serviceAccountGuid, const char* scope) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.FetchAccessToken(
        {Host(callerId), reference, clientId, clientSecret, userAccountGuid, serviceAccountGuid, scope}, callback);
  });
}

int VantrellOLKFetchAccessTokenWithStatus(const char* callerId, const char* reference, const char* clientId,
                                          const char* clientSecret, const char* userAccountGuid,
                                          VantrellOLKStatusCallback callback, const char* serviceAccountGuid,
                                          const char* scope) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.FetchAccessToken(
        {Host(callerId), reference, clientId, clientSecret, userAccountGuid, serviceAccountGuid, scope}, callback);
  });
}

int VantrellOLKFetchContinueToken(const char* callerId, const char* reference, const char* bearerToken,
                                  const char* targetClientId, VantrellOLKStatusCallback callback,
                                  const char* redirectUri, const char* scope, const char* responseType,
                                  const char* locale) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.FetchContinueToken(
        {Host(callerId), reference, bearerToken, targetClientId, redirectUri, scope, responseType, locale}, callback);
  });
}

int VantrellOLKAttemptSSOJumpWorkflows(const char* callerId, const char* reference, bool openBrowser, const char* url,
                                       const char* clientId, const char* clientSecret, const char* scope,
                                       const char* userAccountGuid, const char* targetClientId, const char* targetScope,
                                       const char* targetResponseType, const char* targetLocale,
                                       VantrellOLKStatusCallback callback) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.AttemptSSOJumpWorkflows(
        {Host(callerId), reference, openBrowser, url, clientId, clientSecret, scope, userAccountGuid, targetClientId,
         targetScope, targetResponseType, targetLocale},
        callback);
  });
}

int VantrellOLKLogoutUser(const char* callerId, const char* reference, const char* userAccountGuid,
                          const char* clientId, VantrellOLKStatusCallback callback) {
  return RunSignIn(__func__, [&](IOLKService& service) {
    return service.LogoutUser({Host(callerId), reference, userAccountGuid, clientId}, callback);
  });
}

int VantrellOLKSetProxyCredentials(const char* callerId, const char* userName, const char* password) {
  return RunSignIn(__func__,
                   [&](IOLKService& service) { return service.SetProxyCredentials(callerId, userName, password); });
}
