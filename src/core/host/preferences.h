// The persistent settings: values in the registry's 32-bit view, all handled as UTF-8 texts. A failure of the registry
// is never thrown; what cannot be read is empty. [any thread]
#pragma once

#include <string>

#include "foundation/foundation.h"

namespace tovi {

enum class Preference {
  kLastQevUpdateCheck = 1,
  kLastQevETag,
  kUserQevUpdateCheckInterval,
  kMachineQevUpdateCheckInterval,
  kUserQevManifestBaseURL,
  kMachineQevManifestBaseURL,
  kMachineOnlineDefault,
  kUserOnlineDefault,
  kUserLogLevel,
  kMachineLogLevel,
  kPlayerDebugMode,
  kUsageOptIn,
  kUsageGUID,
};

std::string ReadPreference(Preference kind);
// False when it was not written. Only the library's own per-user values can be.
bool WritePreference(Preference kind, const std::string& text);
// The user's value or, when that is empty, the machine's, which then becomes the user's unless the user has a value of
// a type that cannot be read.
std::string ReadUserThenMachinePreference(Preference userKind, Preference machineKind);

bool IsPlayerDebugMode();
// 1 opted in, 0 opted out, -1 undecided.
int GetUsageOptInState();
// From kError to kAll, or kOff. Stores the default, kError, when there is no value yet; one of a type that cannot be
// read is left as it is and taken as none.
LogLevel GetLogLevelPreference();
// The values that the analytics library keeps for a host application, as an auto-released map of strings.
IVCMap* EnumerateLumenoHostAppInfo(const std::string& hostAppKey);

}  // namespace tovi
