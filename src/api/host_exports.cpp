// The host's own state, and the services that concern no single extension.

#include "api/export_frame.h"
#include "runtime/notifications.h"
#include "runtime/url_request.h"

using namespace tovi;
using namespace tovi::api;

int VantrellNotifyStateChange(const char* extensionId, const VantrellStateChangeData* stateChange) {
  static constexpr Export kFrame{.name = "VantrellNotifyStateChange",
                                 .level = LogLevel::kDebug,
                                 .returnLine = "Return value for VantrellNotifyStateChange : %s",
                                 .unknownLine = "VantrellNotifyStateChange : %s"};
  return RunExport(kFrame, [&](IVantrell& runtime) {
    VCLog::Debug("VantrellNotifyStateChange called for extension : %s,  inEvent->event : %s", extensionId,
                 StateChangeName(Required(stateChange)->change));
    return NotifyStateChange(runtime, extensionId, *stateChange);
  });
}

int VantrellSetScaleFactor(float scaleFactor) {
  return RunExport({.name = "VantrellSetScaleFactor"},
                   [&] { return internal::CurrentRuntime()->GetEnvironment()->SetScaleFactor(scaleFactor); });
}

int VantrellGetJobs(VantrellJobInfo*** outJobs) {
  static constexpr Export kFrame{.name = "VantrellGetJobs", .unknownLine = "GetJobs: Unexpected exception."};
  return RunExport(kFrame, [&](IVantrell& runtime) {
    runtime.GetJobs(Required(outJobs));
    return VantrellErrorCode_success;
  });
}

int VantrellPurgeJobs(VantrellJobInfo** jobs) {
  static constexpr Export kFrame{.name = "VantrellPurgeJobs", .unknownLine = "PurgeJobs: Unexpected exception."};
  return RunExport(kFrame, [&](IVantrell& runtime) {
    runtime.PurgeJobs(jobs);
    return VantrellErrorCode_success;
  });
}

int VantrellRequestUrl(const char* url, VantrellStreamRef stream) {
  static constexpr Export kFrame{.name = "VantrellRequestUrl",
                                 .unknownLine = "Exception executing VantrellRequestUrl(). Denying access.",
                                 .resultOfFailure = [](int) -> int { return VantrellUrlResult_NotHandled; }};
  return RunExport(kFrame, [&] {
    if (url && stream) return internal::RequestUrl(url, stream);
    VCLog::Warn("Invalid Input Params");
    return VantrellUrlResult_Failed;
  });
}

int VantrellDumpInstallationInfo(char* outPath) {
  static constexpr Export kFrame{.name = "VantrellDumpInstallationInfo",
                                 .unknownLine = "Failed to dump installation information: %s",
                                 .logsCodedFailures = false};
  return RunExport(kFrame, [&](IVantrell& runtime) { return runtime.DumpInstallationInfo(Required(outPath)); });
}
