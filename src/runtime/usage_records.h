// What usage analytics is told, when the user has opted in. A failure is logged, and never thrown. [UI thread]
#pragma once

#include "core/host/extension_record.h"
#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::internal {

void LogHostEnvironmentToLumeno(const VantrellHostData& hostData, const IServiceContext& services);
// Nothing is sent for null.
void LogExtensionToLumeno(const ExtensionRecord* record, const IServiceContext& services);

}  // namespace tovi::internal
