#pragma once

#include "core/service/service.h"

namespace tovi::services::extensioncalls {

// Serves the requests of BVK extensions, which come and are answered in external-interface XML. Both operations answer
// a VantrellErrorCode, and leave the response empty for a request that is unreadable or refused by its name. [UI
// thread, inside a pool]
class IExtensionCallCommandFactory : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdExtensionCallCommandFactory;

  // For a request whose first two parameters, the protocol version and the caller's id, are not the function's.
  virtual int RunCallWithoutLeadingArgs(const IVCString* callerId, const IVCString* request,
                                        IVCMutableString* response) = 0;
  virtual int RunCall(const IVCString* callerId, const IVCString* request, IVCMutableString* response) = 0;
};

VCPtr<IExtensionCallCommandFactory> CreateExtensionCallCommandFactory();

}  // namespace tovi::services::extensioncalls

namespace tovi {
using services::extensioncalls::IExtensionCallCommandFactory;
}
