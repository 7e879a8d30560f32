// Signing in through the identity library, for the host and for extensions.
#pragma once

#include <string>

#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::services::vantrell {

// Who asks: the host, through the C interface, or an extension, through one of its panels.
enum class CallerKind { kHost, kPanel };

// The requests borrow their texts, which are UTF-8.

struct AccessTokenRequest {
  const char* callerId;
  const char* reference;
  const char* clientId;
  const char* clientSecret;
  const char* userAccountGuid;
  const char* serviceAccountGuid;  // May be null, like the next.
  const char* scope;
};

struct ContinueTokenRequest {
  const char* callerId;
  const char* reference;
  const char* bearerToken;
  const char* targetClientId;
  const char* redirectUri;  // May be null, like the rest.
  const char* scope;
  const char* responseType;
  const char* locale;
};

struct LogoutRequest {
  const char* callerId;
  const char* reference;
  const char* userAccountGuid;
  const char* clientId;
};

struct SSOJumpRequest {
  const char* callerId;
  const char* reference;
  bool openBrowser;
  const char* url;
  const char* clientId;
  const char* clientSecret;
  const char* scope;
  const char* userAccountGuid;
  const char* targetClientId;
  const char* targetScope;
  const char* targetResponseType;
  const char* targetLocale;
};

// The plain operations are the host's, and vantrell.h describes them. Those "for a panel" answer by an event that names
// the caller of the connection, and revoke only for the scope "REVOKE" itself.
//
// Each answers a status of the identity library's or a VantrellOLKStatus. It throws a VantrellException for a missing
// argument (invalidParam) and for a function that the library lacks (internalError). [any thread that holds a
// reference, inside a pool, also during and after deactivation]
class IOLKService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdOLKService;

  // A panel's reference lasts as long as the pool. The host's lasts until the host closes that connection itself, or
  // the service goes, whoever else closes it before.
  virtual int Connect(CallerKind kind, const char* callerId, const char** outReference) = 0;
  virtual int ConnectWithEndpoint(CallerKind kind, const char* callerId, const char* endpoint,
                                  const char** outReference) = 0;
  virtual int Disconnect(CallerKind kind, const char* callerId, const char* reference) = 0;

  // The host's form lends a copy that only its own next call replaces. [UI thread]
  virtual int FetchAccounts(const char* callerId, const char* reference, const char* clientId,
                            const char** outAccounts) = 0;
  virtual int FetchAccountsForPanel(const char* callerId, const char* reference, const char* clientId,
                                    std::string& outAccounts) = 0;

  virtual int FetchAccessTokenWithStatus(const AccessTokenRequest& request, VantrellOLKStatusCallback callback) = 0;
  virtual int FetchAccessTokenForPanel(const AccessTokenRequest& request) = 0;
  virtual int FetchAccessToken(const AccessTokenRequest& request, VantrellOLKCallback callback) = 0;
  virtual int FetchContinueToken(const ContinueTokenRequest& request, VantrellOLKStatusCallback callback) = 0;
  virtual int FetchContinueTokenForPanel(const ContinueTokenRequest& request) = 0;
  virtual int SetProxyCredentials(const char* callerId, const char* userName, const char* password) = 0;
  virtual int LogoutUser(const LogoutRequest& request, VantrellOLKStatusCallback callback) = 0;
  virtual int LogoutUserForPanel(const LogoutRequest& request) = 0;

  // As FetchAccounts.
  virtual int FetchUserProfileData(const char* callerId, const char* reference, const char* userAccountGuid,
                                   const char** outProfile) = 0;
  virtual int FetchUserProfileDataForPanel(const char* callerId, const char* reference, const char* userAccountGuid,
                                           std::string& outProfile) = 0;

  virtual int AttemptSSOJumpWorkflowsForPanel(const SSOJumpRequest& request) = 0;
  virtual int AttemptSSOJumpWorkflows(const SSOJumpRequest& request, VantrellOLKStatusCallback callback) = 0;

  // Has the UI thread open an http, https or mailto address. False for any other, and when that thread cannot be asked.
  virtual bool OpenInWebBrowser(const char* url) = 0;
};

// Its activation needs the environment, the task queue and the event manager, but not the identity library.
VCPtr<IOLKService> CreateOLKService();

}  // namespace tovi::services::vantrell

namespace tovi {
using services::vantrell::IOLKService;
}
