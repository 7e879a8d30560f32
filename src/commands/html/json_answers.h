// The results of commands in the shapes that pages expect, auto-released and ready for VCJSON::Serialize.
#pragma once

#include <span>

#include "commands/extension_list.h"
#include "commands/host_queries.h"

namespace tovi::services::ui::html {

// A member whose value is null is left out.
IVCMap* JsonObject(std::span<const IVCMap::Pair> members);
inline IVCMap* JsonObject(std::initializer_list<IVCMap::Pair> members) {
  return JsonObject({members.begin(), members.size()});
}

IVCMap* NetworkPreferencesToJson(const commands::CmdGetNetworkPreferences& preferences);
IVCMap* HostEnvironmentToJson(const commands::CmdGetHostEnvironment& environment);
// Throws when the command has failed.
IVCMap* LocalizedValuesToJson(const commands::CmdGetLocalizedValues& values);
IVCList* ExtensionsToJson(const commands::CmdGetExtensions& extensions);

}  // namespace tovi::services::ui::html
