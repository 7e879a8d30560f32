#include "core/host/host_data.h"

namespace tovi {

VantrellHostData CopyKnownFields(const VantrellHostData& hostData) {
  VantrellHostData copy = hostData;
  const auto since = [&](int version, auto&... fields) {
    if (hostData.version < version) ((fields = {}), ...);
  };
  since(1, copy.UpdateMenuItem);
  since(2, copy.GetHostCapabilities);
  since(3, copy.GetPanel, copy.EngineAllocated, copy.EngineDisposed);
  since(4, copy.hostZAVHtmlEngineDirectory);
  since(5, copy.hostExtensionDirectory, copy.hostStageManagerDirectory, copy.GetCurrentOLKUserId);
  since(6, copy.olkLibPath);
  since(8, copy.hostOption8);
  since(9, copy.GetAppMainWindow);
  since(10, copy.scaleFactor);
  since(11, copy.EvalScriptAsync);
  since(12, copy.SetWindowTitle, copy.GetWindowTitle, copy.SaveWindowGeometry);
  since(13, copy.hostOption13, copy.SetVerificationResult);
  return copy;
}

}  // namespace tovi
