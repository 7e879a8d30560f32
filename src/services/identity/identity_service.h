// Signing in through the identity library, for the host and for extensions.
#pragma once

#include <string>
#include <variant>

#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::services::vantrell {

// Who asks: the host, through the C interface, or an extension, through one of its panels.
enum class CallerKind { kHost, kPanel };

struct Caller {
  CallerKind kind;
  const char* id;
};

// The requests borrow their texts, which are UTF-8.

struct AccessTokenRequest {
  Caller caller;
  const char* reference;
  const char* clientId;
  const char* clientSecret;
  const char* userAccountGuid;
  const char* serviceAccountGuid;  // May be null, like the next.
  const char* scope;
};

struct ContinueTokenRequest {
  Caller caller;
  const char* reference;
  const char* bearerToken;
  const char* targetClientId;
  const char* redirectUri;  // May be null, like the rest.
  const char* scope;
  const char* responseType;
  const char* locale;
};

struct LogoutRequest {
  Caller caller;
  const char* reference;
  const char* userAccountGuid;
  const char* clientId;
};

struct SSOJumpRequest {
  Caller caller;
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

// The host's callback for a token, of either kind. A panel has none.
using TokenCallback = std::variant<std::monostate, VantrellOLKCallback, VantrellOLKStatusCallback>;

// The host's operations are described in vantrell.h, and its callback is the one that the export was given. A panel
// is answered by events that name the caller of the connection, and revokes only for the scope "REVOKE" itself.
//
// A connection serves only the caller that opened it: the host, whatever id it gave, or the panel's extension. Any
// other reference, another caller's too, answers VantrellOLKStatus_UnknownConnection without reaching the library.
// A panel's jump needs its own connection also when it asks for no token, and the browsers that it opens count against
// the extension's bound (IBrowserStarts): past it, the browser is not asked (VantrellOLKStatus_BrowserNotAsked).
//
// Each answers a status of the identity library's or a VantrellOLKStatus. It throws a VantrellException for a missing
// argument (invalidParam) and for a function that the library lacks (internalError). [any thread that holds a
// reference, inside a pool, also during and after deactivation]
class IOLKService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdOLKService;

  // A panel's reference lasts as long as the pool. The host's lasts until the host closes that connection, or the
  // service goes. A connection lives until it is closed, past its extension's unload too; an extension that has
  // limits::kConnectionsPerExtension open is refused another with VantrellOLKStatus_Unavailable, and no reference.
  virtual int Connect(const Caller& caller, const char** outReference) = 0;
  virtual int ConnectWithEndpoint(const Caller& caller, const char* endpoint, const char** outReference) = 0;
  virtual int Disconnect(const Caller& caller, const char* reference) = 0;

  // They lend a copy: the host's lasts until the host's next call of the same [UI thread], and a panel's as long as the
  // pool. Without an answer the out-parameter is left alone.
  virtual int FetchAccounts(const Caller& caller, const char* reference, const char* clientId,
                            const char** outAccounts) = 0;
  virtual int FetchUserProfileData(const Caller& caller, const char* reference, const char* userAccountGuid,
                                   const char** outProfile) = 0;

  virtual int FetchAccessToken(const AccessTokenRequest& request, TokenCallback callback) = 0;
  virtual int FetchContinueToken(const ContinueTokenRequest& request, VantrellOLKStatusCallback callback) = 0;
  virtual int LogoutUser(const LogoutRequest& request, VantrellOLKStatusCallback callback) = 0;
  virtual int AttemptSSOJumpWorkflows(const SSOJumpRequest& request, VantrellOLKStatusCallback callback) = 0;
  virtual int SetProxyCredentials(const char* callerId, const char* userName, const char* password) = 0;

  // Has the UI thread open an http, https or mailto address. False for any other, and when that thread cannot be asked.
  virtual bool OpenInWebBrowser(const char* url) = 0;
};

// Its activation needs the environment, the browser starts, the task queue and the event manager, but not the identity
// library.
VCPtr<IOLKService> CreateOLKService();

}  // namespace tovi::services::vantrell

namespace tovi {
using services::vantrell::IOLKService;
}
