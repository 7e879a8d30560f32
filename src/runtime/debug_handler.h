// Debug sessions: a debugger has extensions that are not installed registered and started, without verification, by
// the events StartDebug and StopDebug. Their data:
//
//   <startDebug><appId>HOST</appId>
//     <bundles><bundle manifestLocation="C:\work\tovi\manifest.xml"/></bundles>
//     <startExtensionIds><id>com.example.a</id></startExtensionIds></startDebug>
//
//   <stopDebug><appId>HOST</appId></stopDebug>
#pragma once

#include "core/service/service.h"

namespace tovi::services::debug {

// Runs one session at a time. A start that fails leaves none. A stop is complete once the last panel has closed.
class IDebugHandler : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdDebugHandler;
};

// Its activation needs the event manager.
VCPtr<IDebugHandler> CreateDebugHandler();

}  // namespace tovi::services::debug
