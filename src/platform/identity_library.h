// The functions of the identity library, OLKLib.dll, which are found by name at run time. Any thread may call them.
// Texts are zero-terminated UTF-8, and a status of 0 is success.
#pragma once

#include <cstdint>

extern "C" {

// A connection.
using OLKRef = int32_t;

// The answer to a request, on one of the library's threads. `context` is the one that the connection was made with.
// A request cannot be cancelled: its answer may come after the connection has been released.
using OLKCallback = void (*)(int status, const char* text, void* context);

enum OLKDataKind : int32_t { kOLKDataAccounts = 0, kOLKDataUserProfile = 3 };

OLKRef OLK_createRef(void* context, int32_t flag);
// `endpoint` may be null.
OLKRef OLK_createRefEx(void* context, const char* endpoint);
int OLK_releaseRef(OLKRef* reference);

// What these two store goes back to OLK_releaseData.
int OLK_fetchAccounts(OLKRef reference, const char* clientId, char** outData);
int OLK_fetchUserProfileData(OLKRef reference, const char* userAccountGuid, char** outData);
void OLK_releaseData(OLKRef reference, OLKDataKind kind, char** data);

// The answer is a JSON object with the member "access_token". `scope` may be null.
int OLK_fetchAccessToken(OLKRef reference, const char* clientId, const char* clientSecret, const char* userAccountGuid,
                         const char* serviceAccountGuid, const char* scope, OLKCallback callback);
// The answer is a JSON object with the member "jump", an address that signs the user in. The last four texts may be
// null.
int OLK_fetchContinueToken(OLKRef reference, const char* bearerToken, const char* targetClientId,
                           const char* redirectUri, const char* scope, const char* responseType, const char* locale,
                           OLKCallback callback);
int OLK_revokeDeviceToken(OLKRef reference, const char* userAccountGuid, const char* clientId, const char* clientSecret,
                          OLKCallback callback);
int OLK_logOutUserForClient(OLKRef reference, const char* userAccountGuid, const char* clientId, OLKCallback callback);

int OLK_setProxyCredentials(const char* userName, const char* password);

}  // extern "C"
