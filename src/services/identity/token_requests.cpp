// The requests that the identity library answers later: access tokens, revocation, continue tokens and sign-out.

#include <string_view>

#include "core/host/c_text.h"
#include "services/identity/olk_service.h"
#include "services/identity/result_events.h"

namespace tovi::services::vantrell {
namespace {

using HostCallbacks = OLKService::HostCallbacks;

// ---- Answers for the host ----

template <class Callback>
struct HostAnswer {
  std::atomic<Callback> HostCallbacks::*callback;
  const char* failureLine;
};

constexpr HostAnswer<VantrellOLKCallback> kHostToken{
    &HostCallbacks::token, "Error when attempting to action FetchAccessTokenCallbackFn_native callback"};
constexpr HostAnswer<VantrellOLKCallback> kHostRevocation{
    &HostCallbacks::token, "Error when attempting to action RevokeDeviceTokenCallbackFn_native callback"};
constexpr HostAnswer<VantrellOLKStatusCallback> kHostTokenWithStatus{
    &HostCallbacks::tokenWithStatus,
    "Error when attempting to action FetchAccessTokenWithStatusCallbackFn_native callback"};
constexpr HostAnswer<VantrellOLKStatusCallback> kHostContinueToken{
    &HostCallbacks::continueToken, "Error when attempting to action FetchContinueTokenCallbackFn_native callback"};
constexpr HostAnswer<VantrellOLKStatusCallback> kHostLogout{
    &HostCallbacks::logout, "Error when attempting to action LogoutUserCallbackFn_native callback"};

void Call(VantrellOLKCallback callback, int, const char* text) { callback(text); }
void Call(VantrellOLKStatusCallback callback, int status, const char* text) { callback(status, text); }

template <const auto& kAnswer>
void AnswerHost(int status, const char* text, ConnectionTicket ticket) {
  AnswerConnection(ticket, kAnswer.failureLine, [&](const OLKContext& connection) {
    if (const auto callback = (connection.service->Callbacks().*kAnswer.callback).load()) Call(callback, status, text);
  });
}

// ---- Answers for panels ----

constexpr const char* kTokenEvents[] = {event::kFetchAccessTokenWithStatusEvent, event::kFetchAccessTokenEvent};
constexpr const char* kLogoutEvents[] = {event::kLogoutUserEvent};

constexpr ResultKind kPanelToken{kTokenEvents, "Error processing FetchAccessToken callback."};
constexpr ResultKind kPanelRevocation{kTokenEvents, "Error processing RevokeDeviceToken callback.", true};
constexpr ResultKind kPanelContinueToken{kTokenEvents, "Error processing FetchContinueToken callback."};
constexpr ResultKind kPanelLogout{kLogoutEvents, "Error processing LogoutUserCallback."};

template <const ResultKind& kKind>
void AnswerPanel(int status, const char* text, ConnectionTicket ticket) {
  AnswerConnection(ticket, kKind.failureLine, [&](const OLKContext& connection) {
    SendResultEvents(*connection.service, kKind, connection.callerId, status, text);
  });
}

// ---- Requests ----

constexpr std::string_view kRevoke = "REVOKE";

std::string_view ScopeOf(const AccessTokenRequest& request) { return OrEmpty(request.scope); }

void CheckArguments(const AccessTokenRequest& request) {
  RequireArgument(request.caller.id, "inCallerID");
  RequireArgument(request.reference, "inVantrellOLKRef");
  RequireArgument(request.clientId, "inClientID");
  RequireArgument(request.clientSecret, "inClientSecret");
  RequireArgument(request.userAccountGuid, "inUserAccountGUID");
}

void Check(const OLKLibrary& library, const ContinueTokenRequest& request) {
  RequireArgument(request.caller.id, "inCallerID");
  RequireArgument(request.reference, "inVantrellOLKRef");
  RequireArgument(request.bearerToken, "inBearerToken");
  RequireArgument(request.targetClientId, "inTargetClientId");
  RequireFunctions(library.fetchContinueToken);
}

void Check(const OLKLibrary& library, const LogoutRequest& request, const char* accountName) {
  RequireArgument(request.caller.id, "inCallerID");
  RequireArgument(request.reference, "inVantrellOLKRef");
  RequireArgument(request.userAccountGuid, accountName);
  RequireArgument(request.clientId, "inClientId");
  RequireFunctions(library.logOutUserForClient);
}

int Revoke(const OLKLibrary& library, const AccessTokenRequest& request, OLKCallback answer) {
  return library.revokeDeviceToken(ParseReference(request.reference), request.userAccountGuid, request.clientId,
                                   request.clientSecret, LendCallback(answer));
}

int Send(const OLKLibrary& library, const AccessTokenRequest& request, OLKCallback answer) {
  return library.fetchAccessToken(ParseReference(request.reference), request.clientId, request.clientSecret,
                                  request.userAccountGuid, OrEmpty(request.serviceAccountGuid), request.scope,
                                  LendCallback(answer));
}

int Send(const OLKLibrary& library, const ContinueTokenRequest& request, OLKCallback answer) {
  return library.fetchContinueToken(ParseReference(request.reference), request.bearerToken, request.targetClientId,
                                    request.redirectUri, request.scope, request.responseType, request.locale,
                                    LendCallback(answer));
}

int Send(const OLKLibrary& library, const LogoutRequest& request, OLKCallback answer) {
  return library.logOutUserForClient(ParseReference(request.reference), request.userAccountGuid, request.clientId,
                                     LendCallback(answer));
}

bool IsOwn(const OLKService& service, const auto& request) {
  return FindOwnConnection(&service, request.caller, request.reference).has_value();
}

int RevokeOrSendForHost(const OLKLibrary& library, const AccessTokenRequest& request, OLKCallback tokenAnswer) {
  if (ScopeOf(request).starts_with(kRevoke)) return Revoke(library, request, AnswerHost<kHostRevocation>);
  return Send(library, request, tokenAnswer);
}

}  // namespace

int OLKService::FetchAccessToken(const AccessTokenRequest& request, TokenCallback callback) {
  CheckArguments(request);
  if (request.caller.kind == CallerKind::kPanel) {
    RequireFunctions(m_library.revokeDeviceToken, m_library.fetchAccessToken);
    if (!IsOwn(*this, request)) return VantrellOLKStatus_UnknownConnection;
    if (ScopeOf(request) == kRevoke) return Revoke(m_library, request, AnswerPanel<kPanelRevocation>);
    return Send(m_library, request, AnswerPanel<kPanelToken>);
  }
  if (const auto* text = std::get_if<VantrellOLKCallback>(&callback)) {
    RequireArgument(*text, "inCallback");
    RequireFunctions(m_library.revokeDeviceToken, m_library.fetchAccessToken);
    if (!IsOwn(*this, request)) return VantrellOLKStatus_UnknownConnection;
    m_callbacks.token = *text;
    return RevokeOrSendForHost(m_library, request, AnswerHost<kHostToken>);
  }
  const auto* withStatus = std::get_if<VantrellOLKStatusCallback>(&callback);
  RequireArgument(withStatus && *withStatus, "inCallback");
  ThrowUnless(m_library.revokeDeviceToken && m_library.fetchAccessToken, VantrellErrorCode_internalError,
              "Unable to resolve symbol");
  if (!IsOwn(*this, request)) return VantrellOLKStatus_UnknownConnection;
  m_callbacks.tokenWithStatus = *withStatus;
  return RevokeOrSendForHost(m_library, request, AnswerHost<kHostTokenWithStatus>);
}

int OLKService::FetchContinueToken(const ContinueTokenRequest& request, VantrellOLKStatusCallback callback) {
  Check(m_library, request);
  if (!IsOwn(*this, request)) return VantrellOLKStatus_UnknownConnection;
  if (request.caller.kind == CallerKind::kPanel) return Send(m_library, request, AnswerPanel<kPanelContinueToken>);
  m_callbacks.continueToken = callback;
  return Send(m_library, request, AnswerHost<kHostContinueToken>);
}

int OLKService::LogoutUser(const LogoutRequest& request, VantrellOLKStatusCallback callback) {
  const bool forHost = request.caller.kind == CallerKind::kHost;
  Check(m_library, request, forHost ? "inUserAccountGuid" : "inUserAccountGUID");
  if (!IsOwn(*this, request)) return VantrellOLKStatus_UnknownConnection;
  if (!forHost) return Send(m_library, request, AnswerPanel<kPanelLogout>);
  m_callbacks.logout = callback;
  return Send(m_library, request, AnswerHost<kHostLogout>);
}

}  // namespace tovi::services::vantrell
