#pragma once

#include "foundation/base/ptr.h"

namespace dovirederuro::util {

// A captured call stack. It describes itself as one numbered line for each frame.
class IVCStackTrace : public IVCType {};

class BackTrace final : public IVCStackTrace {
 public:
  // The stack above the function that asks, less `skip` frames. Null when there is no storage for it.
  static VCPtr<IVCStackTrace> CreateRef(int skip) noexcept;

  void Describe(data::IVCStringAppender& out) const override;

 private:
  static constexpr int kMaxFrames = 32;

  int m_frameCount = 0;
  void* m_frames[kMaxFrames] = {};
};

}  // namespace dovirederuro::util
