#pragma once

#include "foundation/base/thread_data.h"

namespace dovirederuro::base {

// A scope that holds the objects auto-released on its thread. Use it through PoolScope.
class IVCAutoReleasePool {
 public:
  static IVCAutoReleasePool* Create();
  static IVCAutoReleasePool* New() { return Create(); }

  // Ends the scope, and any scope still open inside it, on the thread that opened it.
  virtual void Release() noexcept = 0;

 protected:
  virtual ~IVCAutoReleasePool() noexcept(false) = default;
};

class [[nodiscard]] PoolScope {
 public:
  PoolScope() : m_pool(IVCAutoReleasePool::New()) {}
  PoolScope(const PoolScope&) = delete;
  ~PoolScope() { m_pool->Release(); }

 private:
  IVCAutoReleasePool* const m_pool;
};

}  // namespace dovirederuro::base
