/*
 * Holds the single live runtime, a Vantrell object that owns the service locator and forwards the
 * host's requests to the services in it. CreateRuntime checks the arguments and constructs the
 * object, which publishes itself in s_instance before SetUp fills the locator, so calls that the
 * host makes during set-up already find it through CurrentRuntime. Loading and unloading look up
 * the extension's record and go to the UI service for HTML, or else to the stage manager
 * controller. Tear-down, after a failed set-up or the last release, empties the locator and then
 * frees the slot for another runtime.
 */
#include "runtime/runtime.h"

#include <cstring>

#include "commands/html/html_service.h"
#include "core/events/jobs.h"
#include "core/host/c_text.h"
#include "core/host/info_dumper.h"
#include "core/host/skin.h"
#include "core/service/library.h"
#include "core/service/vantrell_exception.h"
#include "foundation/system/win32_calls.h"
#include "foundation/util/bounded_copy.h"
#include "runtime/notifications.h"
#include "runtime/setup.h"
#include "runtime/usage_records.h"

namespace tovi::internal {
namespace {

void CheckSetupArguments(const VantrellHostData* hostData, const VantrellSkinInfo* skinInfo) {
  // The pointer test leads the chain, so a null hostData is reported as invalidParam before its
  // fields or its version are read.
  ThrowUnless(hostData && hostData->appName && hostData->appVersion && hostData->locale && IsSkinInfoValid(skinInfo),
              VantrellErrorCode_invalidParam, "HostData/SkinInfo invalid");
  ThrowUnless(hostData->version <= VANTRELL_HOST_DATA_VERSION, VantrellErrorCode_incompatibleVersion,
              "VantrellSetup incompatible version number. Expected %d or lower, but was %d.",
              VANTRELL_HOST_DATA_VERSION, hostData->version);
}

void CheckId(const std::string& extensionId) {
  if (extensionId.empty()) VCIllegalArgument::Throw("ExtensionId may not be empty");
}

// Only modal dialogs and modeless windows take a size from the caller. A geometry with a zero
// side, such as 400 by 0, counts as not given and leaves an earlier request in place.
void RequestGeometry(ExtensionRecord& record, const VantrellLoadOptions* options) {
  const VantrellWindowType type = record.extensionData.windowType;
  if (type != VantrellWindowType_ModalDialog && type != VantrellWindowType_Modeless) return;
  const VantrellGeometry* geometry = options ? options->windowGeometry : nullptr;
  if (geometry && geometry->width != 0 && geometry->height != 0) record.requestedGeometry = *geometry;
}

// Walks to the null entry that ends the array. A null array and null texts are accepted, as
// delete[] ignores null, so this can also free an array that CopyJobs left half filled.
void FreeJobs(VantrellJobInfo** jobs) {
  for (VantrellJobInfo** job = jobs; job && *job; ++job) {
    for (const char* text : {(*job)->owner, (*job)->id, (*job)->title, (*job)->fourthText, (*job)->fifthText})
      delete[] text;
    delete *job;
  }
  delete[] jobs;
}

VantrellJobInfo** CopyJobs(const IVCList* jobs) {
  // Two jobs take three slots, all null at first. Since a null follows the last stored info, and
  // an info is stored before its texts are copied, a throw midway lets Owned free exactly what was
  // made.
  Owned<VantrellJobInfo**, FreeJobs> array(new VantrellJobInfo*[jobs->Count() + 1]());
  VantrellJobInfo** next = array.get();
  for (const job::IJob* job : Each<job::IJob>(jobs)) {
    VantrellJobInfo* info = *next++ = new VantrellJobInfo();
    info->owner = NewText(job->GetOwner());
    info->id = NewText(job->GetId());
    info->title = NewText(job->GetTitle());
    info->fourthText = NewText(job->GetFourthText());
    info->fifthText = NewText(job->GetFifthText());
  }
  return array.release();
}

class Vantrell final : public IVantrell {
 public:
  Vantrell(const VantrellHostData& hostData, const VantrellSkinInfo& skinInfo, bool isApplicationOffline,
           const EntryPoints& entryPoints) {
    // Thrown before s_instance is touched, so the runtime that already exists keeps its place.
    if (s_instance) VCIllegalArgument::Throw("Vantrell already initialized");
    s_instance = this;
    g_isTerminating = false;
    try {
      PoolScope pool;
      SetUp(*m_locator, hostData, skinInfo, isApplicationOffline, entryPoints);
    } catch (...) {
      // The destructor does not run for an object whose constructor throws, so the cleaning up
      // happens here. The pool inside the try block has already closed, and the log is left in
      // place for the caller.
      TearDown();
      throw;
    }
  }

  ~Vantrell() override {
    TearDown();
    VCLog::SetLog(NullLog::Instance());
  }

  // The host may call back while the services are being deactivated, when this object can no longer be retained.
  static IVantrell* Current() { return s_instance && s_instance->m_locator ? s_instance : nullptr; }

  const IServiceContext& Services() const override { return *m_locator; }

  int LoadExtension(const std::string& extensionId, const VantrellLoadOptions* options) override {
    CheckId(extensionId);
    ExtensionRecord* record = GetAppServices()->FindExtension(extensionId);
    // Comes before the null check, so an id without a record is passed on too, as a null record.
    LogExtensionToLumeno(record, Services());
    if (!record) return VantrellErrorCode_internalError;
    if (record->IsHtml()) {
      // The size goes onto the record before the UI service is asked, since the call itself passes
      // only the extension data.
      RequestGeometry(*record, options);
      return GetUIService()->LoadExtension(&record->extensionData);
    }
    if (GetUIService()->AreDervaneExtensionsDisabled()) return VantrellErrorCode_internalError;
    return GetStageManagerController()->LoadExtension(VCString::FromUTF8(extensionId), VCString::Empty());
  }

  int UnloadExtension(const std::string& extensionId) override {
    CheckId(extensionId);
    const ExtensionRecord* record = GetAppServices()->FindExtension(extensionId);
    if (!record) return VantrellErrorCode_internalError;
    if (record->IsHtml()) return GetUIService()->UnloadExtension(extensionId);
    // Unlike loading, this does not ask whether Dervane extensions are disabled, so the unloading
    // of one that was loaded earlier is still passed on.
    return GetStageManagerController()->UnloadExtension(VCString::FromUTF8(extensionId));
  }

  int ExtensionCall(const std::string& extensionId, const char* request, const char** outResult) override {
    CheckId(extensionId);
    return GetStageManagerController()->ExtensionCall(VCString::FromUTF8(request), outResult);
  }

  int InvokeExtension(const std::string& extensionId, const char* request, const char** outResult) override {
    CheckId(extensionId);
    return GetStageManagerController()->InvokeExtension(VCString::FromUTF8(extensionId), VCString::FromUTF8(request),
                                                        outResult);
  }

  // On failure the caller still gets an array of one null entry, which can be walked and handed to
  // PurgeJobs like a full one.
  void GetJobs(VantrellJobInfo*** outJobs) override {
    try {
      *outJobs = CopyJobs(Services().Get<IJobManager>()->GetJobs());
    } catch (...) {
      *outJobs = new VantrellJobInfo*[1]();
      throw;
    }
  }

  void PurgeJobs(VantrellJobInfo** jobs) override { FreeJobs(jobs); }

  int DumpInstallationInfo(char* outPath) override {
    IVCMutableString* path = MutableString::New();
    if (const int result = Services().Get<IInfoDumper>()->Dump(path)) return result;
    const std::string text = path->ToUTF8();
    std::memset(outPath, 0, VANTRELL_DUMP_PATH_SIZE);
    // A non-zero result means that the path was cut. The caller then gets unexpectedValue although
    // the dump itself succeeded.
    const bool cut = CopyStringBounded(outPath, VANTRELL_DUMP_PATH_SIZE, text.c_str(), text.size()) != 0;
    return cut ? VantrellErrorCode_unexpectedValue : VantrellErrorCode_success;
  }

  int FlyoutMenuClicked(const std::string& extensionId, const char* data) override {
    CheckId(extensionId);
    GetEventManager()->DispatchEvent(FlyoutEvent(event::kFlyoutMenuClickedEvent, extensionId.c_str(), data));
    return VantrellErrorCode_success;
  }

  void UnloadAllHtmlExtensions() override {
    // Nothing of the panels may wait in the caller's pool while the services go.
    PoolScope pool;
    VCLog::Info("Vantrell::UnloadAllHtmlExtensions: unloading all html extensions...");
    Services().Get<IHtmlService>()->UnloadAllExtensions();
    VCLog::Info("Vantrell::UnloadAllHtmlExtensions: done");
  }

 private:
  void TearDown() {
    PoolScope pool;
    // s_instance stays set until the reset is over, so the constructor refuses a second runtime
    // while the services are going.
    m_locator.Reset();
    s_instance = nullptr;
  }

  static inline Vantrell* s_instance = nullptr;

  // Windows goes on calling our window procedures if the host frees the library without terminating it.
  const OwnedModule m_library = VCWin32::RetainThisLibrary();
  // Declared after m_library and so destroyed before it: the library is still retained while the
  // locator goes.
  VCPtr<services::core::IServiceLocator> m_locator = services::core::ServiceLocator::Create();
};

}  // namespace

VCPtr<IVantrell> CreateRuntime(const VantrellHostData* hostData, const VantrellSkinInfo* skinInfo,
                               bool isApplicationOffline, const EntryPoints& entryPoints) {
  // Runs before anything is built, so bad arguments neither open a log nor disturb a runtime that
  // exists.
  CheckSetupArguments(hostData, skinInfo);
  return Make<Vantrell>(*hostData, *skinInfo, isApplicationOffline, entryPoints);
}

VCPtr<IVantrell> CurrentRuntime() {
  ThrowUnless(Vantrell::Current() != nullptr, VantrellErrorCode_internalError, "Vantrell not initialized");
  return Vantrell::Current();
}

}  // namespace tovi::internal
