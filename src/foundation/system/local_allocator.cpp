#include "foundation/system/local_allocator.h"

#include "foundation/base/exception.h"
#include "foundation/base/win32.h"

namespace dovirederuro::win32 {
namespace {

void* Checked(void* block, std::size_t size) {
  if (!block && size != 0) base::VCOutOfMemory::Throw();
  return block;
}

}  // namespace

LocalAllocator* LocalAllocator::Instance() {
  static base::Static<LocalAllocator> s_instance;
  return s_instance.get();
}

void* LocalAllocator::Allocate(std::size_t size) { return Checked(LocalAlloc(LMEM_ZEROINIT, size), size); }

void LocalAllocator::Free(void* block) { LocalFree(block); }

void* LocalAllocator::Reallocate(void* block, std::size_t size) {
  // Without LMEM_MOVEABLE a block could grow only where it lies. The result is a plain pointer all the same.
  return Checked(LocalReAlloc(block, size, LMEM_ZEROINIT | LMEM_MOVEABLE), size);
}

}  // namespace dovirederuro::win32
