#pragma once

#include "foundation/base/object.h"

namespace dovirederuro::thread {

namespace TLS {
// Something that a thread's record points to.
class Base : public IVCBase {
 public:
  // Gives up the record's hold on this object; called when the record is torn down.
  virtual void Dispose() = 0;
};
}  // namespace TLS

// What the library keeps for each thread. A record is torn down when its thread ends; the record of the thread that
// loaded the library, when the library is unloaded.
struct VCThreadData {
  // The calling thread's record, made on first use. Leaves the thread's last error as it is.
  static VCThreadData& Get();
  // Disposes of the calling thread's entries, the thread object first, and frees its record.
  static void Teardown() noexcept;

  TLS::Base* m_pool = nullptr;
  TLS::Base* m_thread = nullptr;
};

}  // namespace dovirederuro::thread
