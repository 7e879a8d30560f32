#include "api/export_frame.h"
#include "core/service/library.h"

using namespace tovi;
using namespace tovi::api;

void VantrellGetVersion(int* major, int* minor, int* micro) {
  if (major) *major = kVersionMajor;
  if (minor) *minor = kVersionMinor;
  if (micro) *micro = kVersionMicro;
}

int VantrellSetup(const VantrellHostData* hostData, const VantrellSkinInfo* skinInfo, int isApplicationOffline) {
  static constexpr Export kFrame{.name = "VantrellSetup", .logsMessages = true};
  static constexpr internal::EntryPoints kEntryPoints{.loadExtension = VantrellLoadExtension,
                                                      .unloadExtension = VantrellUnloadExtension};
  const int result = RunExport(kFrame, [&] {
    ThrowUnless(!IsRunning(), VantrellErrorCode_multipleSetupCallsNotAllowed,
                "VantrellSetup called again without calling VantrellTerminate");
    StartRunning(internal::CreateRuntime(hostData, skinInfo, isApplicationOffline == 1, kEntryPoints));
    return VantrellErrorCode_success;
  });
  // A set-up that failed has written why; the file that it opened for that is closed, as terminate would.
  if (!IsRunning()) VCLog::SetLog(NullLog::Instance());
  return result;
}

int VantrellTerminate() {
  static constexpr Export kFrame{.name = "VantrellTerminate",
                                 .entryLine = "VantrellTerminate called",
                                 .returnLine = "Return value for VantrellTerminate: %s",
                                 .unknownLine = "VantrellTerminate : %s",
                                 .logsMessages = true};
  return RunExport(kFrame, [](IVantrell& runtime) {
    g_isTerminating = true;
    VCLog::Info("VantrellTerminate: Unloading all extensions...");
    runtime.UnloadAllHtmlExtensions();
    VCLog::Info("VantrellTerminate: Releasing g_vantrell...");
    StopRunning();
    return VantrellErrorCode_success;
  });
}
