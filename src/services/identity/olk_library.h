// The identity library as the service sees it, and the checks that come before a call.
#pragma once

#include <string>

#include "core/service/vantrell_exception.h"
#include "foundation/system/bound_function.h"
#include "platform/identity_library.h"

namespace tovi::services::vantrell {

struct OLKLibrary {
  HMODULE module = nullptr;
  BoundFunction<decltype(OLK_createRef)> createRef{module, "OLK_createRef"};
  BoundFunction<decltype(OLK_createRefEx)> createRefEx{module, "OLK_createRefEx"};
  BoundFunction<decltype(OLK_releaseRef)> releaseRef{module, "OLK_releaseRef"};
  BoundFunction<decltype(OLK_revokeDeviceToken)> revokeDeviceToken{module, "OLK_revokeDeviceToken"};
  BoundFunction<decltype(OLK_fetchAccessToken)> fetchAccessToken{module, "OLK_fetchAccessToken"};
  BoundFunction<decltype(OLK_fetchAccounts)> fetchAccounts{module, "OLK_fetchAccounts"};
  BoundFunction<decltype(OLK_releaseData)> releaseData{module, "OLK_releaseData"};
  BoundFunction<decltype(OLK_setProxyCredentials)> setProxyCredentials{module, "OLK_setProxyCredentials"};
  BoundFunction<decltype(OLK_fetchContinueToken)> fetchContinueToken{module, "OLK_fetchContinueToken"};
  BoundFunction<decltype(OLK_logOutUserForClient)> logOutUserForClient{module, "OLK_logOutUserForClient"};
  BoundFunction<decltype(OLK_fetchUserProfileData)> fetchUserProfileData{module, "OLK_fetchUserProfileData"};
};

// Loads the file that the host names, which may be null and is taken from the current folder when it is relative, or
// else the one beside its executable. It is never unloaded.
// Without a library every function is null.
OLKLibrary LoadOLKLibrary(const IVCString* hostPath);

// To be called on every callback that the library is given. It may answer at any later time, so the callback's code has
// to stay in memory from now on.
OLKCallback LendCallback(OLKCallback callback);

// A reference is shown to callers as the unsigned 64-bit number with the same sign extension. A text that is no number
// reads as 0.
std::string FormatReference(OLKRef reference);
OLKRef ParseReference(const char* text);

inline void RequireArgument(bool isGiven, const char* name) {
  ThrowUnless(isGiven, VantrellErrorCode_invalidParam, "OLKService, %s not specified", name);
}

void RequireFunctions(const auto&... functions) {
  (ThrowUnless(functions, VantrellErrorCode_internalError, "Unable to resolve symbol %s", functions.Name()), ...);
}

}  // namespace tovi::services::vantrell
