#pragma once

#include "core/service/service.h"

namespace tovi::vantrell::application {

// Keeps the records of AppServices in step with the registry. Activation makes a record and a menu item for each
// extension that is there, and leaves it to the runtime to tell the host. An extension that comes or goes later is
// registered with the host, or unregistered, at once, and gets no menu item. [UI thread]
class IExtensionHandler : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdExtensionHandler;
};

// Its activation needs AppServices, the host's callbacks and the registry.
VCPtr<IExtensionHandler> CreateExtensionHandler();

}  // namespace tovi::vantrell::application
