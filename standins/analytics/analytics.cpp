// A stand-in for Vostrel.dll, which sends nothing anywhere. A test reads its recorded calls.

#include <utility>

#include "common/directions.h"
#include "platform/analytics_library.h"

using standin::Enter;

namespace {

constexpr UTSession kSession = 1;
constexpr int kNoSession = 1;

UTGroup g_lastGroup = 0;

int InSession(UTSession session, const char* function, const auto&... arguments) {
  return session == kSession ? Enter(function, arguments...) : kNoSession;
}

}  // namespace

STANDIN_API int UTInitialize(const char* productCode, int32_t version, const char* libraryFolder) {
  return Enter(__func__, productCode, version, libraryFolder);
}

STANDIN_API int UTStartSession(UTSession* outSession, const char* productCode, const char* component,
                               const char* version, int32_t, int32_t) {
  if (const int refusal = Enter(__func__, productCode, component, version)) return refusal;
  *outSession = kSession;
  g_lastGroup = 0;
  return 0;
}

STANDIN_API int UTCloseSession(UTSession* session) { return InSession(std::exchange(*session, 0), __func__); }

STANDIN_API int UTNewDataGroup(UTSession session, const char* product, const char* category, const char* name,
                               UTGroup* outGroup, int32_t, int32_t) {
  if (const int refusal = InSession(session, __func__, product, category, name)) return refusal;
  *outGroup = ++g_lastGroup;
  return 0;
}

STANDIN_API int UTAddToGroup(UTSession session, UTGroup group, const char* key, const char* value) {
  return InSession(session, __func__, group, key, value);
}

STANDIN_API int UTLogEvent(UTSession session, const char* product, const char* category, const char* name, int32_t,
                           int32_t) {
  return InSession(session, __func__, product, category, name);
}

STANDIN_API int UTOptInGet() { return Enter(__func__); }
STANDIN_API int UTOptInSet() { return Enter(__func__); }
