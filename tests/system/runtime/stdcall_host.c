/* Compiled with stdcall as the default convention, and with each call's arguments popped right after it. */
#include "stdcall_host.h"

#include <stdint.h>

static StdcallHost* s_host;

#define MEASURED(call)                                              \
  do {                                                              \
    uintptr_t before, after;                                        \
    int result;                                                     \
    __asm__ volatile("movl %%esp, %0" : "=r"(before) : : "memory"); \
    result = (call);                                                \
    __asm__ volatile("movl %%esp, %0" : "=r"(after) : : "memory");  \
    s_host->drift += (int)(after - before);                         \
    s_host->failures += result != 0;                                \
  } while (0)

static int VANTRELL_CALL RegisterExtension(const char* extensionId, const char* trust,
                                           const VantrellExtensionData* data) {
  (void)extensionId;
  (void)trust;
  (void)data;
  ++s_host->registered;
  return 0;
}

static void VANTRELL_CALL Listen(const VantrellEvent* event, void* context) {
  (void)event;
  ++((StdcallHost*)context)->heard;
}

void __cdecl StdcallHostStart(StdcallHost* host, VantrellHostData* data, const VantrellSkinInfo* skin) {
  const VantrellEvent ping = {"ping", VantrellEventScope_Application, NULL, NULL, NULL};
  s_host = host;
  data->RegisterExtension = RegisterExtension;
  MEASURED(VantrellSetup(data, skin, 0));
  MEASURED(VantrellAddEventListener("ping", Listen, host));
  MEASURED(VantrellDispatchEvent(&ping));
}

void __cdecl StdcallHostEnd(StdcallHost* host) {
  s_host = host;
  MEASURED(VantrellRemoveEventListener("ping", Listen, host));
  MEASURED(VantrellTerminate());
}
