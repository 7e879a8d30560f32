#pragma once

#include <cstdint>

#include "commands/html/html_service.h"
#include "commands/html/ui_service.h"

namespace tovi::services::ui {

// How a panel comes to be unloaded without a call of the host's.
struct UnloadPolicy {
  int32_t unloadOnClose;                            // The host's: whether closing a dialog's frame unloads it.
  int (*unloadExtension)(const char* extensionId);  // The export, which a panel calls to close itself.
};

VCPtr<IHtmlService> CreateHtmlService(const UnloadPolicy& policy);

// Asks the host for its capabilities, once. Null is a host without any. Register it after the HTML service.
VCPtr<IUIService> CreateUIService(const VantrellHostData* hostData);

}  // namespace tovi::services::ui
