/* A host whose compiler makes another convention than cdecl its default. */
#pragma once

#include <vantrell/vantrell.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct StdcallHost {
  int drift;      /* bytes by which the stack pointer moved across the calls into the library */
  int failures;   /* calls that did not answer 0 */
  int registered; /* extensions that RegisterExtension was given */
  int heard;      /* events that the listener was given */
} StdcallHost;

/* Sets the library up with `data`, whose RegisterExtension it replaces, listens for "ping" and dispatches one. */
void __cdecl StdcallHostStart(StdcallHost* host, VantrellHostData* data, const VantrellSkinInfo* skin);
void __cdecl StdcallHostEnd(StdcallHost* host);

#ifdef __cplusplus
}
#endif
