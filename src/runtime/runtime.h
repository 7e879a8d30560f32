// The one object behind the C interface. It builds and owns the services.
#pragma once

#include <string>

#include "commands/html/ui_service.h"
#include "commands/stage_manager_controller.h"
#include "core/events/event_manager.h"
#include "core/host/app_services.h"
#include "core/host/application_callbacks.h"
#include "core/host/environment.h"
#include "services/identity/identity_service.h"
#include "vantrell/vantrell.h"

namespace tovi::internal {

// Exports for the services that must act exactly as if the host had called.
struct EntryPoints {
  int (*loadExtension)(const char* extensionId);
  int (*unloadExtension)(const char* extensionId);
};

// Its last release deactivates the services and silences the log. An empty extension id throws VCIllegalArgument.
// [UI thread, inside a pool]
class IVantrell : public IVCType {
 public:
  // Services are lent for as long as this object is held.
  virtual const IServiceContext& Services() const = 0;
  IApplicationCallbacks* GetApplicationCallbacks() const { return Services().Get<IApplicationCallbacks>(); }
  IAppServices* GetAppServices() const { return Services().Get<IAppServices>(); }
  IEventManager* GetEventManager() const { return Services().Get<IEventManager>(); }
  IEnvironment* GetEnvironment() const { return Services().Get<IEnvironment>(); }
  // Null when the identity service is not registered.
  IOLKService* GetOLKService() const { return Services().Find<IOLKService>(); }
  IUIService* GetUIService() const { return Services().Get<IUIService>(); }
  IStageManagerController* GetStageManagerController() const { return Services().Get<IStageManagerController>(); }

  // An id without a record answers VantrellErrorCode_internalError. `options` may be null.
  virtual int LoadExtension(const std::string& extensionId, const VantrellLoadOptions* options) = 0;
  virtual int UnloadExtension(const std::string& extensionId) = 0;

  // A request in external-interface XML from a BVK extension, and one to it. `*outResult` is set only when there is an
  // answer, which is lent as IStageManagerController says.
  virtual int ExtensionCall(const std::string& extensionId, const char* request, const char** outResult) = 0;
  virtual int InvokeExtension(const std::string& extensionId, const char* request, const char** outResult) = 0;

  // The array belongs to the caller until PurgeJobs. It is empty when GetJobs throws.
  virtual void GetJobs(VantrellJobInfo*** outJobs) = 0;
  virtual void PurgeJobs(VantrellJobInfo** jobs) = 0;

  // `outPath` has VANTRELL_DUMP_PATH_SIZE bytes, and is left alone when no dump was written.
  virtual int DumpInstallationInfo(char* outPath) = 0;
  // Tells an HTML extension of the click. Succeeds also when the event is lost.
  virtual int FlyoutMenuClicked(const std::string& extensionId, const char* data) = 0;
  virtual void UnloadAllHtmlExtensions() = 0;
};

// Checks the host's records and builds the runtime from them, telling the host of its extensions and menus. After a
// failure nothing is left but the log, for the caller to report it in. Throws while another runtime exists.
VCPtr<IVantrell> CreateRuntime(const VantrellHostData* hostData, const VantrellSkinInfo* skinInfo,
                               bool isApplicationOffline, const EntryPoints& entryPoints);

// The runtime, from the start of its construction to its last release, for what the host may call back during set-up.
// Throws a VantrellException when there is none.
VCPtr<IVantrell> CurrentRuntime();

}  // namespace tovi::internal

namespace tovi {
using internal::IVantrell;
}
