// The two messaging libraries. Each is loaded when its singleton is first asked for, and never unloaded.
#pragma once

#include <memory>
#include <string>

#include "platform/messaging_library.h"
#include "services/messaging/messaging_service.h"

namespace tovi::services::borvix {

namespace api5 = corlo::borvix::api5;

// These configure a singleton and take a share of it, which the last holder gives back. Null, after logging, when the
// library is missing or refuses.
std::shared_ptr<api5::IBorvixController> OpenController();
std::shared_ptr<api5::IBorvixMessageDispatcher> OpenDispatcher(const std::string& appId, const std::string& appVersion);

// These two need an open dispatcher. The first answers the library's error code.
int SendSuiteMessage(api5::IBorvixMessageDispatcher& dispatcher, const std::string& type, const std::string& payload);
BorvixMessageRecord ReadMessage(const api5::BorvixMessage& message);

}  // namespace tovi::services::borvix
