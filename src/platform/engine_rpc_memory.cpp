// The allocator of both RPC stubs.

#include <cstdlib>

#include "platform/engine_rpc.h"

static_assert(sizeof(OutText) == sizeof(char*), "An out text is one unique pointer on the wire.");

void* __RPC_USER midl_user_allocate(size_t size) { return std::malloc(size); }

void __RPC_USER midl_user_free(void* block) { std::free(block); }
