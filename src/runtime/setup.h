#pragma once

#include "core/service/service_locator.h"
#include "runtime/runtime.h"

namespace tovi::internal {

// Opens the log, registers every service with an empty locator and hands the extensions and their menus to the host.
// When it throws after the host was given the extensions, it first takes them back from the host; the services
// registered so far stay for the locator to deactivate.
void SetUp(services::core::IServiceLocator& locator, const VantrellHostData& hostData, const VantrellSkinInfo& skinInfo,
           bool isApplicationOffline, const EntryPoints& entryPoints);

}  // namespace tovi::internal
