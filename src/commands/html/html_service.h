#pragma once

#include <string>

#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::services::ui::html {

// The owner of the loaded HTML panels. [UI thread]
class IHtmlService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdHtmlService;

  // Opens the extension's panel, or brings the open one to the front. `data` is that of the extension's record. Answers
  // needToWaitFinishExecutingEvalScript while an unload of the panel is under way.
  virtual int LoadExtension(VantrellExtensionData* data) = 0;
  // The same at the request of another extension, named by `requesterId`. A panel that this opens counts against
  // limits::kPanelsOpenedOnRequest, of all extensions together, until it is unloaded; past them nothing opens, and the
  // answer is needToClosePreviousHtmlPanels, logged once for a run of them.
  virtual int LoadExtensionOnRequest(VantrellExtensionData* data, const std::string& requesterId) = 0;
  // After needToWaitFinishExecutingEvalScript the unload finishes by itself, when the panel's scripts have run.
  virtual int UnloadExtension(const std::string& extensionId) = 0;
  // From the start of a load to the end of the unload. The panel uses its record all that time.
  virtual bool HasPanel(const std::string& extensionId) const = 0;
  // For the library's termination: waits for no script and announces nothing.
  virtual void UnloadAllExtensions() = 0;
};

}  // namespace tovi::services::ui::html

namespace tovi {
using services::ui::html::IHtmlService;
}
