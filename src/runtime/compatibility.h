#pragma once

#include "core/service/service.h"

namespace tovi::services::vantrell {

// Tells the BVK extension "HGM", which listens to no events, by a call when the user goes online or offline.
class ICompatibility : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdCompatibility;
};

// Its activation needs the event manager.
VCPtr<ICompatibility> CreateCompatibility();

}  // namespace tovi::services::vantrell
