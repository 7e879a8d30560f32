// The user name and password for the network's proxy, which the user has given to the background service application.
#pragma once

#include <string>

#include "core/service/service.h"

namespace tovi::services::vantrell {

class IProxyService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdProxyService;

  // Fills both texts, or answers false and neither. Waits up to half a second while the request is still open.
  // [any thread that holds a reference]
  virtual bool GetProxyCredentials(std::string& outUserName, std::string& outPassword) = 0;
};

// Its activation needs the messaging service, and asks once. An answer is taken at any time, but no extension may send
// one.
VCPtr<IProxyService> CreateProxyService();

}  // namespace tovi::services::vantrell

namespace tovi {
using services::vantrell::IProxyService;
}
