#include "api/export_frame.h"

using namespace tovi;
using namespace tovi::api;

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;

constexpr Export EventExport(const char* name, const char* unknownLine) {
  return {.name = name, .unknownLine = unknownLine, .resultOfFailure = [](int) { return kFailed; }};
}

}  // namespace

int VantrellAddEventListener(const char* type, VantrellEventListener listener, void* context) {
  static constexpr Export kFrame =
      EventExport("VantrellAddEventListener", "VantrellAddEventListener: Unexpected exception.");
  return RunExport(kFrame, [&](IVantrell& runtime) {
    runtime.GetEventManager()->AddEventListener(type, listener, context);
    return kSucceeded;
  });
}

int VantrellRemoveEventListener(const char* type, VantrellEventListener listener, void* context) {
  static constexpr Export kFrame =
      EventExport("VantrellRemoveEventListener", "VantrellRemoveEventListener: Unexpected exception.");
  return RunExport(kFrame, [&](IVantrell& runtime) {
    runtime.GetEventManager()->RemoveEventListener(type, listener, context);
    return kSucceeded;
  });
}

int VantrellDispatchEvent(const VantrellEvent* event) {
  static constexpr Export kFrame = EventExport("VantrellDispatchEvent", "VantrellDispatchEvent: Unexpected exception.");
  return RunExport(kFrame, [&] { return RunningEventManager()->DispatchEvent(event) ? kSucceeded : kFailed; });
}
