// What a manifest says about running one extension, and the rules for it. All differences between the manifest versions
// are rows of the tables in dispatch_info.cpp.
#pragma once

#include <functional>

#include "foundation/foundation.h"
#include "foundation/xml/xpath.h"

namespace tovi::extension {

enum class ManifestVersion { k2_0, k3_0, k4_0, k5_0, k6_0 };

// The manifest's texts after localisation, null when absent. They are borrowed, and last as long as the open pool.
struct DispatchInfo {
  using Localizer = std::function<IVCString*(IVCString*)>;

  // Replaces the values that a DispatchInfo element gives, a list as a whole, and keeps the others. The two
  // ExtensionData texts are left to the caller.
  void Read(xml::IXPathNode* element, ManifestVersion version, const Localizer& localize);
  // Logs the first rule that is broken.
  bool IsComplete(ManifestVersion version) const;

  IVCString *mainPath = nullptr, *scriptPath = nullptr, *scriptEngine = nullptr;
  IVCList* cefCommandLine = nullptr;
  IVCString* autoVisible = nullptr;
  IVCList* startOnEvents = nullptr;
  IVCString *type = nullptr, *menu = nullptr, *menuPlacement = nullptr;
  IVCString *screenHeight = nullptr, *screenWidth = nullptr;
  IVCString *height = nullptr, *width = nullptr;
  IVCString *maxHeight = nullptr, *maxWidth = nullptr;
  IVCString *minHeight = nullptr, *minWidth = nullptr;
  IVCString *iconNormal = nullptr, *iconDisabled = nullptr, *iconRollOver = nullptr;
  IVCString *iconDarkNormal = nullptr, *iconDarkRollOver = nullptr;
  IVCString *defaultExtensionData = nullptr, *hostExtensionData = nullptr;
};

}  // namespace tovi::extension
