// What a manifest says about running one extension, and the rules for it. All differences between the manifest versions
// are rows of the tables in dispatch_info.cpp.
#pragma once

#include <functional>

#include "foundation/foundation.h"
#include "foundation/xml/xpath.h"

namespace tovi::extension {

enum class ManifestVersion { k2_0, k3_0, k4_0, k5_0, k6_0 };

// The manifest's texts after localisation, null when absent. It holds a reference to each.
struct DispatchInfo {
  using Localizer = std::function<IVCString*(IVCString*)>;
  using Text = VCPtr<IVCString>;

  // Replaces the values that a DispatchInfo element gives, a list as a whole, and keeps the others. The two
  // ExtensionData texts are left to the caller: `readData` is handed the element's first ExtensionData element, when it
  // has one, before any value is localised.
  void Read(xml::IXPathNode* element, ManifestVersion version, const Localizer& localize,
            const std::function<void(xml::IXPathNode*)>& readData);
  // Logs the first rule that is broken.
  bool IsComplete(ManifestVersion version) const;

  Text mainPath, scriptPath, scriptEngine;
  VCPtr<IVCList> cefCommandLine;
  Text autoVisible;
  VCPtr<IVCList> startOnEvents;
  Text type, menu, menuPlacement;
  Text screenHeight, screenWidth;
  Text height, width;
  Text maxHeight, maxWidth;
  Text minHeight, minWidth;
  Text iconNormal, iconDisabled, iconRollOver;
  Text iconDarkNormal, iconDarkRollOver;
  Text defaultExtensionData, hostExtensionData;
};

}  // namespace tovi::extension
