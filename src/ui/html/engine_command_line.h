#pragma once

#include <cstdint>
#include <string>

#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::services::ui::html {

// What a panel contributes to its engine's command line.
struct EngineArguments {
  const VantrellExtensionData& extension;
  std::string engineId;
  std::string ownerWindowClass;
  uint32_t backgroundColor;  // ARGB
};

// The fifteen fields that start an engine, auto-released. Null, after logging why, when there is no engine or the line
// would be too long. [UI thread]
IVCString* BuildEngineCommandLine(IServiceContext* context, const EngineArguments& arguments);

}  // namespace tovi::services::ui::html
