// The identity service's class, whose operations are spread over olk_service.cpp (connections and data),
// token_requests.cpp and sso_jump.cpp.
#pragma once

#include <atomic>
#include <list>
#include <map>
#include <optional>

#include "core/events/event_manager.h"
#include "core/events/task_queue.h"
#include "core/host/browser_starts.h"
#include "core/host/refusal_log.h"
#include "services/identity/connections.h"
#include "services/identity/identity_service.h"
#include "services/identity/jump_workflows.h"
#include "services/identity/olk_library.h"

namespace tovi::services::vantrell {

class OLKService final : public IOLKService {
 public:
  // The host's latest callback of each kind.
  struct HostCallbacks {
    std::atomic<VantrellOLKCallback> token;
    std::atomic<VantrellOLKStatusCallback> tokenWithStatus, continueToken, logout, jump;
  };

  void Activate(IServiceContext* context) override;
  void Deactivate(IServiceContext* context) override;

  int Connect(const Caller& caller, const char** outReference) override;
  int ConnectWithEndpoint(const Caller& caller, const char* endpoint, const char** outReference) override;
  int Disconnect(const Caller& caller, const char* reference) override;
  int FetchAccounts(const Caller& caller, const char* reference, const char* clientId,
                    const char** outAccounts) override;
  int FetchUserProfileData(const Caller& caller, const char* reference, const char* userAccountGuid,
                           const char** outProfile) override;
  int FetchAccessToken(const AccessTokenRequest& request, TokenCallback callback) override;
  int FetchContinueToken(const ContinueTokenRequest& request, VantrellOLKStatusCallback callback) override;
  int LogoutUser(const LogoutRequest& request, VantrellOLKStatusCallback callback) override;
  int AttemptSSOJumpWorkflows(const SSOJumpRequest& request, VantrellOLKStatusCallback callback) override;
  int SetProxyCredentials(const char* callerId, const char* userName, const char* password) override;
  bool OpenInWebBrowser(const char* url) override;

  // For the library's callbacks.
  const HostCallbacks& Callbacks() const { return m_callbacks; }
  IEventManager& Events() const { return *m_eventManager; }
  // Of the answers too large for the events that carry them to extensions.
  RefusalLog& LargeAnswers() const { return m_largeAnswers; }
  // The two steps of the jump on `connection`. The first answers 0 when the jump goes on, and the second its final
  // status.
  int ExtractAccessTokenForSSOWorkflows(ConnectionTicket connection, OLKRef reference, int status, const char* text,
                                        OLKCallback nextStep);
  int ExtractJumpURLForSSOWorkflows(ConnectionTicket connection, const Caller& opener, int status, const char* text);

 private:
  // What the two requests for data differ in.
  struct DataRequest {
    BoundFunction<decltype(OLK_fetchAccounts)> OLKLibrary::*fetch;
    OLKDataKind kind;
    const char *keyName, *outName;
    bool logsSteps;
    std::string OLKService::*hostCopy;
  };
  static const DataRequest kAccounts, kProfile;

  int Open(const Caller& caller, const char** outReference, const std::function<OLKRef(ConnectionTicket)>& create);
  // Answers VantrellOLKStatus_Unavailable, for a caller that has as many connections as it may.
  int RefuseConnection(const Caller& caller);
  RefusalLog& ConnectionRefusals(const Caller& caller);
  void CloseConnections();
  int Fetch(const DataRequest& request, const Caller& caller, const char* reference, const char* key, const char** out);

  // Answers the status with which the start ends, unless it has to ask the library.
  std::optional<int> StartWithoutTokens(const SSOJumpRequest& request, VantrellOLKStatusCallback callback);
  int StartWithTokens(const SSOJumpRequest& request, const OpenConnection& connection, OLKCallback firstStep);
  int OpenForPanel(const SSOJumpRequest& request);
  // Counts a panel's start against its extension's bound; the host's are not counted.
  bool MayStartBrowser(const Caller& caller);

  // These four are set at activation and kept beyond deactivation, so that other threads need no lock.
  OLKLibrary m_library;
  VCPtr<IAsyncEventManager> m_taskQueue;
  VCPtr<IEventManager> m_eventManager;
  VCPtr<IBrowserStarts> m_browserStarts;

  std::atomic<bool> m_active = false;
  HostCallbacks m_callbacks;
  JumpWorkflows m_workflows;
  std::string m_accounts, m_profile;  // What the host was lent.
  Mutex m_connectionRefusalsLock;
  std::map<std::string, RefusalLog, std::less<>> m_connectionRefusals;  // By extension; the host's under "".
  Mutex m_hostReferencesLock;
  std::list<std::string> m_hostReferences;  // Lent too, one for each connection that the host has not closed itself.
  mutable RefusalLog m_largeAnswers;
};

}  // namespace tovi::services::vantrell
