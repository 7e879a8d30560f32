// The functions of the usage-analytics library, Vostrel.dll, which are found by name at run time. They belong to one
// thread. Texts are zero-terminated UTF-8, and a result of 0 is success.
#pragma once

#include <cstdint>

extern "C" {

// 0 is no session.
using UTSession = uint32_t;
using UTGroup = int32_t;

int UTInitialize(const char* productCode, int32_t version, const char* libraryFolder);
int UTStartSession(UTSession* outSession, const char* productCode, const char* component, const char* version,
                   int32_t reserved1, int32_t reserved2);
int UTCloseSession(UTSession* session);

int UTNewDataGroup(UTSession session, const char* product, const char* category, const char* name, UTGroup* outGroup,
                   int32_t reserved1, int32_t reserved2);
int UTAddToGroup(UTSession session, UTGroup group, const char* key, const char* value);
int UTLogEvent(UTSession session, const char* product, const char* category, const char* name, int32_t reserved1,
               int32_t reserved2);

// Never called: a library without them is of another version.
int UTOptInGet();
int UTOptInSet();

}  // extern "C"
