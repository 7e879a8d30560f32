// The host's side of the stand-in player library. Its players show nothing. The only movie that they can play is a
// stage manager, which reports every extension as loaded as soon as it is asked to load it; what the extensions
// themselves would do is up to the host, through the functions below. UI thread only.
#pragma once

#include "platform/player_library.h"
#include "vantrell/vantrell.h"

extern "C" {

// Fit for VantrellHostData. A player's atoms and texts last as long as it does.
int PYMHostAllocatePlayer(VantrellPlayerRef* outPlayer, VantrellPlayerOptions options);
int PYMHostDisposePlayer(VantrellPlayerRef player);

// Sees every request to the movie first, as UTF-8. It may fail the call with a non-zero result, or answer in the
// movie's place by setting `*outAnswer`.
using PYMHostRequestHook = int (*)(void* context, const char* request, const char** outAnswer);
void PYMHostSetRequestHook(PYMPlayer player, PYMHostRequestHook hook, void* context);

// The folder that the movie was loaded from, which has to hold a .bvk file. Empty before that.
const char* PYMHostGetComponent(PYMPlayer player);

// The registered callbacks, for playing any script's part, and their user data. Null when there are none.
const PYMObjectModel* PYMHostGetObjectModel(PYMPlayer player, void** outModel);

// Calls a method of the class "Vantrell" as a script does; `arguments` has no receiver. After a failure it answers 0,
// and the exception is pending.
PYMAtom PYMHostCallMethod(PYMPlayer player, const char* name, int32_t count, const PYMAtom* arguments);

// Any value in full: 'text', 5, 0.5, true, undefined, null, Array('a', 1), Object(){name: 'a'}, and an exception as
// ReferenceError(1006, 'message').
const char* PYMHostDescribe(PYMPlayer player, PYMAtom atom);

}  // extern "C"
