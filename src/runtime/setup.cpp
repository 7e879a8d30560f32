/*
 * Brings a new runtime to working order in one pass. SetUp opens the log, registers the services
 * in order of dependence, stores the host's settings in the app services partway through, and
 * offers the extensions and menus to the host before the last services are registered. An
 * extension that the host refuses is dropped and set-up goes on, whereas a refused menu ends it
 * with an exception. The host is lent data inside the records, so a failure after that point takes
 * the extensions back before it leaves SetUp.
 */
#include "runtime/setup.h"

#include "commands/calls/extension_call_factory.h"
#include "commands/extension_commands.h"
#include "core/events/event_factory.h"
#include "core/events/jobs.h"
#include "core/events/task_queue.h"
#include "core/host/browser_starts.h"
#include "core/host/log_file.h"
#include "core/host/preferences.h"
#include "core/host/preferences_service.h"
#include "core/service/vantrell_exception.h"
#include "extension/extension_handler.h"
#include "extension/extension_load_service.h"
#include "extension/localization.h"
#include "extension/registry.h"
#include "runtime/compatibility.h"
#include "runtime/debug_handler.h"
#include "runtime/installation_dump.h"
#include "runtime/setup_log.h"
#include "runtime/usage_records.h"
#include "services/analytics/analytics_service.h"
#include "services/identity/identity_service.h"
#include "services/messaging/messaging_service.h"
#include "services/proxy/proxy_service.h"
#include "signing/verification_service.h"
#include "ui/html/services.h"
#include "ui/stage/stage_manager_controller.h"
#include "ui/stage/stage_manager_registry.h"

namespace tovi::internal {
namespace {

void OpenLog(const IVCString* appName) {
  // A missing or empty app name still gives a log, under NONAME.
  const VCPtr<IVCLog> log = GetDelayedFileLogger(IsNullOrEmpty(appName) ? "NONAME"_s : appName);
  VCLog::SetLog(log);
  log->SetLevel(GetLogLevelPreference());
}

void RegisterExtensionsWithHost(IAppServices& app, IApplicationCallbacks& host) {
  for (int index = 0; index < app.GetExtensionCount();) {
    const ExtensionRecord& record = *app.GetExtensionAt(index);
    VCLog::Info("Register Extension called for Extension : %s, ExtensionType : %s", record.id, record.trust);
    VCLog::Info("----------------------------------------------------------------");
    LogExtensionData(record.extensionData);
    // The index moves on only when the host accepts. After a removal the next record sits at the
    // same index: with A, B and C, and B refused at 1, C is tried at 1 and the loop ends at a
    // count of 2.
    if (host.RegisterExtension(record.id, record.trust.c_str(), &record.extensionData) == VantrellErrorCode_success) {
      ++index;
    } else {
      // Logged before the removal, because `record` refers to the entry that is about to go.
      VCLog::Warn("Service: %s not registered properly.", record.id);
      app.RemoveExtensionAt(index);
    }
  }
}

// The records that the host was lent are about to be freed.
void UnregisterExtensionsFromHost(const IAppServices& app, IApplicationCallbacks& host) noexcept {
  for (int index = 0; index < app.GetExtensionCount(); ++index) {
    // Guarded wraps one call at a time, so trouble with one extension does not keep the rest from
    // being taken back. Nothing may escape, as this runs while another exception is being handled.
    Guarded("VantrellSetup", [&] { host.UnregisterExtension(app.GetExtensionAt(index)->id); });
  }
}

void RegisterMenusWithHost(IAppServices& app, IApplicationCallbacks& host) {
  app.RegisterMenus();
  for (const MenuGroup& group : app.GetMenuItems()) {
    // A group without items has no first item to hand over, so the host does not hear of it.
    if (!group.items.First()) continue;
    const int result =
        host.SetMenu("", group.placement.empty() ? nullptr : group.placement.c_str(), group.items.First());
    ThrowUnless(result == VantrellErrorCode_success, VantrellErrorCode_extensionMenuCreationFailed,
                "Unable to create Extension Menu for CustomPlacement : %s", group.placement);
  }
}

}  // namespace

// The order matters: a service finds only those above it when it is activated, and outlives those below it.
void SetUp(services::core::IServiceLocator& locator, const VantrellHostData& hostData, const VantrellSkinInfo& skinInfo,
           bool isApplicationOffline, const EntryPoints& entryPoints) {
  // The environment comes before the log, which is opened under its app name. Both precede the
  // first registration, so that what a service logs on activation is kept.
  const VCPtr<IEnvironment> environment = services::host::CreateEnvironment(&hostData);
  OpenLog(environment->GetAppName());

  locator.Register(services::infodumper::CreateInfoDumper());
  locator.Register(environment);
  locator.Register(CreateBrowserStarts());
  locator.Register(stagemanager::CreateStageManagerRegistry());
  locator.Register(job::CreateJobManager());
  locator.Register(event::CreateEventFactory());
  locator.Register(services::vantrell::CreatePreferencesService());
  locator.Register(CreateAsyncEventManager());
  locator.Register(services::borvix::CreateBorvixService());
  locator.Register(services::vantrell::CreateProxyService());
  locator.Register(event::CreateEventManager());
  locator.Register(CreateAppServices());
  locator.Register(services::host::CreateApplicationCallbacks(&hostData));
  // The callback captures nothing and so holds no reference to the locator or to SetUp's
  // arguments; its context is passed in on each call.
  locator.Register(services::vantrell::CreateVerificationService(
      [](IServiceContext* context, const IVCString* callingId, const IVCString* extensionId, bool isMaker,
         const IVCBool* isFromStageManager) {
        commands::RunCommand<commands::CmdSetIsSignedImpl>(context, callingId, extensionId, Bool::True(),
                                                           Bool::ValueOf(isMaker), isFromStageManager);
      }));
  // Takes the exported unload function, so that an unload started by the service goes the same way
  // as one from the host.
  locator.Register(services::ui::CreateHtmlService({hostData.unloadOnClose, entryPoints.unloadExtension}));
  locator.Register(services::ui::CreateUIService(&hostData));

  IAppServices& app = *locator.Get<IAppServices>();
  // Stored between two groups of registrations, so that the services below can read these values
  // when they are activated. Those above were registered without them.
  app.SetAppOnline(!isApplicationOffline);
  app.SetPlayerVersion(hostData.pymVersion);
  app.SetSupportedTypes(hostData.supportedTypes);
  app.SetSkinInfo(&skinInfo);
  LogSetupData(hostData, skinInfo, isApplicationOffline);

  locator.Register(services::vantrell::CreateLocalizationService());
  locator.Register(extension::CreateExtensionRegistry());
  locator.Register(services::extensioncalls::CreateExtensionCallCommandFactory());
  locator.Register(CreateStageManagerController());
  locator.Register(services::debug::CreateDebugHandler());
  locator.Register(services::vantrell::CreateCompatibility());
  locator.Register(vantrell::application::CreateExtensionHandler());

  // Counted before the host has refused any, so fewer may remain afterwards.
  VCLog::Info("\n*********** Number of extensions found : %d **********", app.GetExtensionCount());
  IApplicationCallbacks& host = *locator.Get<IApplicationCallbacks>();
  RegisterExtensionsWithHost(app, host);
  // From here on the host holds the extensions it accepted, so whatever throws has to pass through
  // the handler below.
  try {
    RegisterMenusWithHost(app, host);
    locator.Register(vantrell::application::CreateExtensionLoadService(entryPoints.loadExtension));
    locator.Register(services::vantrell::CreateOLKService());
    locator.Register(services::lumeno::CreateLumenoService());
    LogHostEnvironmentToLumeno(hostData, locator);
  } catch (...) {
    // Has to precede the rethrow: the Vantrell constructor then resets the locator, and the
    // records that the host was lent go with it.
    UnregisterExtensionsFromHost(app, host);
    throw;
  }
}

}  // namespace tovi::internal
