#include "foundation/util/back_trace.h"

#include <cstdlib>

#include "foundation/base/win32.h"
#include "foundation/util/format.h"

namespace dovirederuro::util {

[[gnu::noinline]] VCPtr<IVCStackTrace> BackTrace::CreateRef(int skip) noexcept {
  // Not operator new: its VCOutOfMemory would ask for a trace in turn.
  void* storage = std::malloc(sizeof(BackTrace));
  if (!storage) return nullptr;

  constexpr int kOwnFrames = 2;  // This function and the one that asks.
  auto trace = VCPtr<BackTrace>::Adopt(PlacementNew<BackTrace>(storage));
  trace->m_frameCount = RtlCaptureStackBackTrace(skip + kOwnFrames, kMaxFrames, trace->m_frames, nullptr);
  return trace;
}

void BackTrace::Describe(data::IVCStringAppender& out) const {
  for (int i = 0; i < m_frameCount; ++i) VCFormat::Format(out, "%4d %#p\n", i + 1, m_frames[i]);
}

}  // namespace dovirederuro::util
