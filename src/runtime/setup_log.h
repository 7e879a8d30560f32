// What the log tells of the records that pass between the host and the library.
#pragma once

#include "vantrell/vantrell.h"

namespace tovi::internal {

// At INFO.
void LogSetupData(const VantrellHostData& hostData, const VantrellSkinInfo& skinInfo, bool isApplicationOffline);

// At DEBUG. The second, for a panel that the host lists, adds the dark icons.
void LogExtensionData(const VantrellExtensionData& data);
void LogPanelExtensionData(const VantrellExtensionData& data);

}  // namespace tovi::internal
