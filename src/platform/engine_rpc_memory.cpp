// The allocator of both RPC stubs.

#include <cstdlib>

#include "platform/engine_rpc.h"

void* __RPC_USER midl_user_allocate(size_t size) { return std::malloc(size); }

void __RPC_USER midl_user_free(void* block) { std::free(block); }
