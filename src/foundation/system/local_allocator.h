#pragma once

#include "foundation/base/allocator.h"

namespace dovirederuro::win32 {

// The local heap, from which some Windows calls allocate their results.
class LocalAllocator final : public base::IVCAllocator {
 public:
  static LocalAllocator* Instance();

  void* Allocate(std::size_t size) override;
  void Free(void* block) override;
  void* Reallocate(void* block, std::size_t size) override;
};

}  // namespace dovirederuro::win32
