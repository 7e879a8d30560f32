#pragma once

#include "commands/bvk/player_library.h"
#include "commands/stage_manager_controller.h"
#include "core/host/extension_record.h"

namespace tovi::stagemanager {

// The native side of one stage manager: a hidden movie, in a player that the host lends, which hosts BVK extensions and
// hears every event. Its last release gives the player back. Whatever calls the movie may re-enter the library, so the
// caller holds a reference meanwhile. [UI thread, inside a pool]
class IStageManager : public IVCType {
 public:
  // Verifies and queues the extension, and tells the movie to fetch the queue. The movie reports back in its own time.
  virtual int LoadExtension(const IVCString* extensionId, const IVCString* startParameters) = 0;
  virtual internal::LoadingQueue TakeLoadingQueue() = 0;
  // VantrellErrorCode_internalError when the movie refuses, VantrellErrorCode_unknown when it gives no proper answer.
  virtual int UnloadExtension(const IVCString* extensionId) = 0;
  // `*outAnswer` is set on success only, and lasts until the pool ends.
  virtual int CallExternalInterface(const IVCString* request, const char** outAnswer) = 0;

  // It serves debug sessions, and no extension that still exists is queued, loading or attached.
  virtual bool IsDisposable() const = 0;
  virtual IVCString* GetId() const = 0;
  virtual void SetExtensionAttached(const IVCString* extensionId, bool attached) = 0;
  // Queued or attached.
  virtual bool HasExtension(const IVCString* extensionId) const = 0;
  // Both or neither belong to a debug session.
  virtual bool MatchesExtensionFlag(const ExtensionRecord& record) const = 0;
};

// Loads the newest installed movie. Throws a VantrellException, and leaves nothing behind, when that fails.
VCPtr<IStageManager> CreateStageManager(IServiceContext* context, PlayerLibrary* library, IVCString* id,
                                        bool isDebugStart);

}  // namespace tovi::stagemanager
