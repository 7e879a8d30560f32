// The single-sign-on jump: an access token buys a continue token, whose answer has an address that signs the user in.

#include "foundation/base/token.h"
#include "foundation/data/json.h"
#include "services/identity/olk_service.h"
#include "services/identity/result_events.h"
#include "services/identity/web_browser.h"

namespace tovi::services::vantrell {
namespace {

void SendJS_SSOEvent(const OLKService& service, const std::string& callerId, int status, const char* text) {
  static constexpr const char* kEvents[] = {event::kSSOStatusEvent};
  SendResultEvents(service, {kEvents, "Error processing SendJS_SSOEvent"}, callerId, status, text);
}

void CallHost(const OLKService& service, const std::string&, int status, const char* text) {
  if (const VantrellOLKStatusCallback callback = service.Callbacks().jump) callback(status, text);
}

// What differs between a panel's jump and the host's.
struct Form {
  void (*deliver)(const OLKService& service, const std::string& callerId, int status, const char* text);
  const char* endedEarlyLine;
  const char* accessTokenFailureLine;
  const char* continueTokenFailureLine;
};

constexpr Form kForPanel{
    SendJS_SSOEvent,
    "CallbackToContinueSSOJumpWorkflows: FetchAccessToken call failed. Sending result to client %s",
    "Error when attempting to action FetchAccessTokenCallbackForSSOJumpWorkflowsFn callback",
    "Error when attempting to action FetchContinueTokenCallbackForSSOJumpWorkflowsFn callback",
};

constexpr Form kForHost{
    CallHost,
    "CallbackToContinueSSOJumpWorkflowsNative: FetchAccessToken call failed. Sending result to client %s",
    "Error when attempting to action FetchAccessTokenCallbackForSSOJumpWorkflowsFn_native callback",
    "Error when attempting to action FetchContinueTokenCallbackForSSOJumpWorkflowsFn_native callback",
};

template <const Form& kForm>
void OnContinueToken(int status, const char* text, ConnectionTicket ticket) {
  AnswerConnection(ticket, kForm.continueTokenFailureLine, [&](const OLKContext& connection) {
    OLKService& service = *connection.service;
    const int result = service.ExtractJumpURLForSSOWorkflows(ticket, connection.Opener(), status, text);
    kForm.deliver(service, connection.callerId, result, text);
  });
}

template <const Form& kForm>
void OnAccessToken(int status, const char* text, ConnectionTicket ticket) {
  AnswerConnection(ticket, kForm.accessTokenFailureLine, [&](const OLKContext& connection) {
    OLKService& service = *connection.service;
    const int result =
        service.ExtractAccessTokenForSSOWorkflows(ticket, connection.reference, status, text, OnContinueToken<kForm>);
    if (result == VantrellOLKStatus_Success) return;
    VCLog::Debug(kForm.endedEarlyLine, connection.callerId);
    kForm.deliver(service, connection.callerId, result, text);
  });
}

// Throws unless `json` is an object with a string of that name.
const char* StringMember(const char* json, const IVCString* name) {
  return Cast<IVCString>(Cast<IVCMap>(VCJSON::Parse(VCString::FromUTF8(json)))->Get(name))->UTF8CString();
}

bool HasAccount(const SSOJumpRequest& request) { return request.userAccountGuid && *request.userAccountGuid; }

void CheckTokenRequests(const OLKLibrary& library, const SSOJumpRequest& request) {
  RequireArgument(request.reference, "inVantrellOLKRef");
  RequireArgument(HasAccount(request), "inUserAccountGUID");
  RequireArgument(request.clientId, "inClientID");
  RequireArgument(request.clientSecret, "inClientSecret");
  RequireArgument(request.scope, "inScope");
  RequireArgument(request.targetClientId, "inTargetClientId");
  RequireArgument(request.targetScope, "inTargetScope");
  RequireArgument(request.targetResponseType, "inTargetResponseType");
  RequireArgument(request.targetLocale, "inTargetLocale");
  RequireFunctions(library.fetchAccessToken, library.fetchContinueToken);
}

int RefuseSecondJump(const char* callerId) {
  VCLog::Error("SSO Jump work flow for %s has already started, return directly!", callerId);
  return VantrellOLKStatus_JumpAlreadyRunning;
}

int RefuseJump(const JumpWorkflows& workflows, const char* callerId) {
  if (workflows.IsRunning(callerId)) return RefuseSecondJump(callerId);
  VCLog::Error("SSO Jump work flow for %s cannot start while another runs on its connection", callerId);
  return VantrellOLKStatus_JumpAlreadyRunning;
}

}  // namespace

int OLKService::AttemptSSOJumpWorkflows(const SSOJumpRequest& request, VantrellOLKStatusCallback callback) {
  if (const std::optional<int> status = StartWithoutTokens(request, callback)) return *status;
  CheckTokenRequests(m_library, request);
  const std::optional<OpenConnection> connection = FindOwnConnection(this, request.caller, request.reference);
  if (!connection) return VantrellOLKStatus_UnknownConnection;
  if (request.caller.kind == CallerKind::kPanel) return StartWithTokens(request, *connection, OnAccessToken<kForPanel>);
  m_callbacks.jump = callback;
  return StartWithTokens(request, *connection, OnAccessToken<kForHost>);
}

// The host is told of the opened browser through the callback that it gives now, which is not kept.
std::optional<int> OLKService::StartWithoutTokens(const SSOJumpRequest& request, VantrellOLKStatusCallback callback) {
  RequireArgument(request.url, "inURL");
  RequireArgument(request.caller.id, "inCallerID");
  if (m_workflows.IsRunning(request.caller.id)) return RefuseSecondJump(request.caller.id);
  if (!request.openBrowser || HasAccount(request)) return std::nullopt;
  if (request.caller.kind == CallerKind::kPanel) return OpenForPanel(request);

  if (!OpenInWebBrowser(request.url)) return VantrellOLKStatus_JumpFailed;
  VCLog::Debug("URL opened successfully in browser %s", request.url);
  if (callback) callback(VantrellOLKStatus_BrowserAsked, "");
  return VantrellOLKStatus_Success;
}

// Only on the panel's own connection, and within its bound. The jump runs until the UI thread has asked for the
// browser, so that a page cannot have more of them on the way.
int OLKService::OpenForPanel(const SSOJumpRequest& request) {
  const Caller& caller = request.caller;
  if (!request.reference || !FindOwnConnection(this, caller, request.reference))
    return VantrellOLKStatus_UnknownConnection;
  const ConnectionTicket jump = NewToken();
  if (!m_workflows.Begin(jump, {.callerId = caller.id, .openBrowser = true, .url = request.url}))
    return RefuseJump(m_workflows, caller.id);
  const auto end = [self = VCPtr(this), jump] { self->m_workflows.End(jump); };
  if (!MayStartBrowser(caller)) {
    end();
    return VantrellOLKStatus_BrowserNotAsked;
  }
  if (!tovi::vantrell::util::OpenInWebBrowser(*m_taskQueue, request.url, end)) {
    end();
    return VantrellOLKStatus_JumpFailed;
  }
  VCLog::Debug("URL opened successfully in browser %s", request.url);
  SendJS_SSOEvent(*this, caller.id, VantrellOLKStatus_BrowserAsked, "");
  return VantrellOLKStatus_Success;
}

int OLKService::StartWithTokens(const SSOJumpRequest& request, const OpenConnection& connection,
                                OLKCallback firstStep) {
  // Recorded before the request is made, since the answer may come before the library returns.
  const bool began =
      m_workflows.Begin(connection.ticket, {request.caller.id, request.openBrowser, request.url, request.targetClientId,
                                            request.targetScope, request.targetResponseType, request.targetLocale});
  if (!began) return RefuseJump(m_workflows, request.caller.id);

  const int status = m_library.fetchAccessToken(connection.reference, request.clientId, request.clientSecret,
                                                request.userAccountGuid, "", request.scope, LendCallback(firstStep));
  if (status != VantrellOLKStatus_Success) m_workflows.End(connection.ticket);
  return status;
}

int OLKService::ExtractAccessTokenForSSOWorkflows(ConnectionTicket connection, OLKRef reference, int status,
                                                  const char* text, OLKCallback nextStep) {
  const JumpWorkflows::Workflow workflow = m_workflows.TakeAccessToken(connection);
  if (status == VantrellOLKStatus_Success) {
    VCLog::Debug("ExtractAccessTokenForSSOWorkflows: Retrieval of the access token was successful");
    try {
      const OLKAttemptSSOJumpWorkflowsData& data = *NotNull(workflow.get());
      status = m_library.fetchContinueToken(
          reference, StringMember(text, "access_token"_s), data.targetClientId.c_str(), data.url.c_str(),
          data.targetScope.c_str(), data.targetResponseType.c_str(), data.targetLocale.c_str(), LendCallback(nextStep));
    } catch (...) {
      VCLog::Error("Error when attempting to continue the SSOJumpWorkflows");
      status = VantrellOLKStatus_JumpFailed;
    }
  }
  if (status != VantrellOLKStatus_Success && workflow) m_workflows.End(connection);
  return status;
}

// An answer without an address is the requester's to read, as when the browser was not to be opened.
int OLKService::ExtractJumpURLForSSOWorkflows(ConnectionTicket connection, const Caller& opener, int status,
                                              const char* text) {
  const JumpWorkflows::Workflow workflow = m_workflows.TakeContinueToken(connection);
  if (status != VantrellOLKStatus_Success) return status;
  if (!workflow) return VantrellOLKStatus_JumpFailed;
  if (!workflow->openBrowser) return VantrellOLKStatus_Success;
  try {
    const char* url = StringMember(text, "jump"_s);
    VCLog::Debug("ExtractJumpURLForSSOWorkflows: Retrieval of the jump URL was successful");
    return MayStartBrowser(opener) && OpenInWebBrowser(url) ? VantrellOLKStatus_BrowserAsked
                                                            : VantrellOLKStatus_BrowserNotAsked;
  } catch (...) {
    VCLog::Error("ExtractJumpURLForSSOWorkflows: Error when attempting to extract the SSO Jump token");
    return VantrellOLKStatus_Success;
  }
}

}  // namespace tovi::services::vantrell
