#pragma once

#include <string>
#include <vector>

#include "core/service/service.h"

namespace tovi::internal {

// A load that a stage manager's movie is to carry out.
struct LoadRequest {
  std::string extensionId;
  std::string startParameters;
};
using LoadingQueue = std::vector<LoadRequest>;

// Routes BVK extensions to the stage managers that host them, which it creates when they are first needed: one for
// ordinary extensions and one for a debug session's. Without the player library it has none, and the first four
// operations answer VantrellErrorCode_internalError. [UI thread, inside a pool]
class IStageManagerController : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdStageManagerController;

  // These three answer VantrellErrorCode_internalError for an HTML extension. They throw VCNullPtr for an id without a
  // record, and a VantrellException when the stage manager cannot be created.
  virtual int LoadExtension(const IVCString* extensionId, const IVCString* startParameters) = 0;
  virtual int UnloadExtension(const IVCString* extensionId) = 0;
  // A call into the extension's movie. `*outAnswer` is set on success only, and lasts until the pool ends.
  virtual int InvokeExtension(const IVCString* extensionId, const IVCString* request, const char** outAnswer) = 0;

  // A call out of a movie, whose first two arguments are "Version 2.0" and the caller's id. `*outAnswer` lasts until
  // the next such call, and is a denial when this throws.
  virtual int ExtensionCall(const IVCString* request, const char** outAnswer) = 0;

  // Hands each request out once. An unknown id throws VCNullPtr.
  virtual LoadingQueue TakeLoadingQueue(const IVCString* stageManagerId) = 0;
  // The id of the stage manager that was created last. Null or empty when there has been none.
  virtual IVCString* GetPendingStageManagerId() const = 0;
  virtual bool HasStageManager(const IVCString* stageManagerId) const = 0;
  // Drops a debug session's stage manager if it is idle: later, so that none of its calls is on the stack.
  virtual void PostCleanup() = 0;
};

}  // namespace tovi::internal

namespace tovi {
using internal::IStageManagerController;
}
