// A stand-in for OLKLib.dll with one made-up account, which every client may use with any secret.
//
// Subjects of SetAnswer: the name of any function that hands out data or answers through a callback.

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "common/directions.h"
#include "platform/identity_library.h"

using namespace standin;

namespace {

constexpr int kUnknownReference = 10;

constexpr char kAccounts[] = R"({"accounts":[{"guid":"account-1","name":"Robin Example"}]})";
constexpr char kProfile[] = R"({"guid":"account-1","name":"Robin Example","email":"robin@example.test"})";
constexpr char kAccessToken[] = R"({"access_token":"made-up-access-token","expires_in":3600})";
constexpr char kContinueToken[] = R"({"jump":"https://sign-in.example.test/jump?code=made-up-continue-token"})";

std::mutex g_mutex;
std::map<OLKRef, void*> g_contexts;
OLKRef g_lastReference = 0;

OLKRef Connect(void* context) {
  const std::lock_guard lock(g_mutex);
  // A reference is any 32 bits, so these have the sign bit set.
  return g_contexts.emplace(--g_lastReference, context).first->first;
}

std::optional<void*> ContextOf(OLKRef reference) {
  const std::lock_guard lock(g_mutex);
  const auto found = g_contexts.find(reference);
  return found == g_contexts.end() ? std::nullopt : std::optional(found->second);
}

int HandOut(const char* function, OLKRef reference, const char* key, const char* madeUpText, char** outData) {
  if (const int refusal = Enter(function, key)) return refusal;
  if (!ContextOf(reference)) return kUnknownReference;
  const Answer answer = AnswerTo(function, madeUpText);
  if (answer.status == 0 && answer.text) *outData = _strdup(answer.text->c_str());
  return answer.status;
}

// The answer comes even if the connection is released first.
int Request(const char* function, OLKRef reference, OLKCallback callback, const char* madeUpText,
            const auto*... arguments) {
  if (const int refusal = Enter(function, arguments...)) return refusal;
  const std::optional<void*> context = ContextOf(reference);
  if (!context) return kUnknownReference;
  Later([=, answer = AnswerTo(function, madeUpText)] {
    callback(answer.status, answer.text ? answer.text->c_str() : nullptr, *context);
  });
  return 0;
}

}  // namespace

STANDIN_API OLKRef OLK_createRef(void* context, int32_t) {
  Enter(__func__);
  return Connect(context);
}

STANDIN_API OLKRef OLK_createRefEx(void* context, const char* endpoint) {
  Enter(__func__, endpoint);
  return Connect(context);
}

STANDIN_API int OLK_releaseRef(OLKRef* reference) {
  if (const int refusal = Enter(__func__)) return refusal;
  const std::lock_guard lock(g_mutex);
  return g_contexts.erase(std::exchange(*reference, 0)) ? 0 : kUnknownReference;
}

STANDIN_API int OLK_fetchAccounts(OLKRef reference, const char* clientId, char** outData) {
  return HandOut(__func__, reference, clientId, kAccounts, outData);
}

STANDIN_API int OLK_fetchUserProfileData(OLKRef reference, const char* userAccountGuid, char** outData) {
  return HandOut(__func__, reference, userAccountGuid, kProfile, outData);
}

STANDIN_API void OLK_releaseData(OLKRef, OLKDataKind kind, char** data) {
  Enter(__func__, kind);
  std::free(std::exchange(*data, nullptr));
}

STANDIN_API int OLK_fetchAccessToken(OLKRef reference, const char* clientId, const char* clientSecret,
                                     const char* userAccountGuid, const char* serviceAccountGuid, const char* scope,
                                     OLKCallback callback) {
  return Request(__func__, reference, callback, kAccessToken, clientId, clientSecret, userAccountGuid,
                 serviceAccountGuid, scope);
}

STANDIN_API int OLK_fetchContinueToken(OLKRef reference, const char* bearerToken, const char* targetClientId,
                                       const char* redirectUri, const char* scope, const char* responseType,
                                       const char* locale, OLKCallback callback) {
  return Request(__func__, reference, callback, kContinueToken, bearerToken, targetClientId, redirectUri, scope,
                 responseType, locale);
}

STANDIN_API int OLK_revokeDeviceToken(OLKRef reference, const char* userAccountGuid, const char* clientId,
                                      const char* clientSecret, OLKCallback callback) {
  return Request(__func__, reference, callback, R"({"revoked":true})", userAccountGuid, clientId, clientSecret);
}

STANDIN_API int OLK_logOutUserForClient(OLKRef reference, const char* userAccountGuid, const char* clientId,
                                        OLKCallback callback) {
  return Request(__func__, reference, callback, R"({"signedOut":true})", userAccountGuid, clientId);
}

STANDIN_API int OLK_setProxyCredentials(const char* userName, const char* password) {
  return Enter(__func__, userName, password);
}
