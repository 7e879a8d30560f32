#include "foundation/base/allocator.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/base/win32.h"
#include "foundation/system/sys_error.h"

namespace dovirederuro::base {

Malloc* Malloc::Instance() {
  static Static<Malloc> s_instance;
  return s_instance.get();
}

void* Malloc::Allocate(std::size_t size) { return CallocChecked(size); }

void Malloc::Free(void* block) { std::free(block); }

void* Malloc::Reallocate(void* block, std::size_t size) {
  if (size == 0) {
    Free(block);
    return nullptr;
  }
  void* resized = std::realloc(block, size);
  if (!resized) VCOutOfMemory::Throw();
  return resized;
}

WinVMAlloc* WinVMAlloc::Instance() {
  static Static<WinVMAlloc> s_instance;
  return s_instance.get();
}

void* WinVMAlloc::Allocate(std::size_t size) {
  size = std::max<std::size_t>(size, 1);
  void* block = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!block) system::VCSysError::ThrowWin32Format(GetLastError(), "VirtualAlloc(size = %x) failed", size);
  return block;
}

void WinVMAlloc::Free(void* block) {
  if (block && !VirtualFree(block, 0, MEM_RELEASE)) system::VCSysError::ThrowWin32Call("VirtualFree", GetLastError());
}

void* WinVMAlloc::Reallocate(void*, std::size_t) {
  VCUnsupportedOperation::Throw("dovirederuro::base::WinVMAlloc::Reallocate");
}

}  // namespace dovirederuro::base
