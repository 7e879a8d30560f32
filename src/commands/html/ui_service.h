#pragma once

#include <string>

#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::services::ui {

// The gate in front of IHtmlService: both operations answer internalError unless the host supports HTML extensions.
// [UI thread]
class IUIService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdUIService;

  virtual int LoadExtension(VantrellExtensionData* data) = 0;
  virtual int UnloadExtension(const std::string& extensionId) = 0;
  virtual bool AreDervaneExtensionsDisabled() const = 0;
};

}  // namespace tovi::services::ui

namespace tovi {
using services::ui::IUIService;
}
