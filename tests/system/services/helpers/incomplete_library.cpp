// An identity library that can only connect, and an analytics library that must never be started.

#include <cstdlib>

#include "platform/analytics_library.h"
#include "platform/identity_library.h"

extern "C" __declspec(dllexport) OLKRef OLK_createRef(void*, int32_t) { return 42; }
extern "C" __declspec(dllexport) int UTInitialize(const char*, int32_t, const char*) { std::abort(); }
