#pragma once

#include <cstddef>
#include <vector>

#include "foundation/base/object.h"

namespace dovirederuro::base {

class IVCAllocator : public IVCType {
 public:
  // A zero-filled block.
  virtual void* Allocate(std::size_t size) = 0;
  virtual void Free(void* block) = 0;
  virtual void* Reallocate(void* block, std::size_t size) = 0;
};

// The C heap. Reallocating to 0 frees the block and answers null.
class Malloc final : public IVCAllocator {
 public:
  static Malloc* Instance();

  void* Allocate(std::size_t size) override;
  void Free(void* block) override;
  void* Reallocate(void* block, std::size_t size) override;
};

// Whole pages of virtual memory, for large blocks. It cannot reallocate.
class WinVMAlloc final : public IVCAllocator {
 public:
  static WinVMAlloc* Instance();

  void* Allocate(std::size_t size) override;
  void Free(void* block) override;
  void* Reallocate(void* block, std::size_t size) override;
};

// Lets a standard container report exhausted storage as VCOutOfMemory.
template <class T>
struct CheckedAllocator {
  using value_type = T;

  CheckedAllocator() = default;
  template <class U>
  CheckedAllocator(const CheckedAllocator<U>&) {}

  T* allocate(std::size_t count) { return static_cast<T*>(VCMemory::operator new(count * sizeof(T))); }
  void deallocate(T* block, std::size_t) noexcept { VCMemory::operator delete(block); }
  bool operator==(const CheckedAllocator&) const = default;
};

template <class T>
using CheckedVector = std::vector<T, CheckedAllocator<T>>;

}  // namespace dovirederuro::base
