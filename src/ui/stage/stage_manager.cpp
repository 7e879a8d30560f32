#include "ui/stage/stage_manager.h"

#include <oleauto.h>

#include <map>
#include <set>

#include "commands/bvk/vantrell_class.h"
#include "commands/calls/xml_answers.h"
#include "core/host/preferences.h"
#include "foundation/base/token.h"
#include "foundation/io/path.h"
#include "foundation/xml/invoke_xml.h"
#include "signing/verification_service.h"
#include "ui/stage/stage_manager_registry.h"

namespace tovi::stagemanager {
namespace {

int LogPymPlayerError(int result) {
  if (result == 0) return VantrellErrorCode_success;
  VCLog::Debug("Call to ::PYMPlayer failed with PYMError (%d)", result);
  return VantrellErrorCode_internalError;
}

// A player of the host's, until the last release.
class PymPlayerWrapper final : public MiniDOM::Player {
 public:
  PymPlayerWrapper(PlayerLibrary* library, IApplicationCallbacks* host, bool debug)
      : Player(library, Allocate(*host, debug)), m_host(host) {}
  ~PymPlayerWrapper() override { m_host->DisposePlayer(Handle()); }

 private:
  static PYMPlayer Allocate(IApplicationCallbacks& host, bool debug) {
    PYMPlayer player = nullptr;
    const int code = host.AllocatePlayer(&player, {debug, {}});
    ThrowUnless(code == VantrellErrorCode_success && player, VantrellErrorCode_PlayerAllocationFailed,
                "StageManager: Cannot allocate PYM player. <%d>", code);
    return player;
  }

  const VCPtr<IApplicationCallbacks> m_host;
};

// The player takes the movie's folder, not its file.
IVCString* GetBvkPath(const IStageManagerBundle& bundle, bool debug) {
  IVCString* folder = VCPath::GetDirectory(debug ? bundle.GetDebugPath() : bundle.GetReleasePath());
  VCLog::Debug("StageManager BVK will be loaded from '%@'", folder);
  return folder;
}

std::string BuildEventRequest(const Event& event) {
  commands::ResultXmlOutput properties;
  commands::WriteEvent(properties, event);
  return xml::InvokeXML::BuildRequest("TOVIEventHandler", properties.ToObject());
}

class StageManager final : public IStageManager {
 public:
  StageManager(IServiceContext* context, PlayerLibrary* library, IVCString* id, bool isDebugStart)
      : m_eventManager(context->Get<IEventManager>()),
        m_appServices(context->Get<IAppServices>()),
        m_verification(context->Get<IVerificationService>()),
        m_id(id),
        m_isDebugStart(isDebugStart) {
    LoadBvk(context, library);
    AddEventListener();
  }

  ~StageManager() override {
    VCLog::Info("StageManager: Disposing StageManager <%@>", m_id);
    RemoveEventListener();
    m_objectModel.Reset();
    VCLog::Debug("Disconnected Vantrell DOM from PYM player");
  }

  int LoadExtension(const IVCString* extensionId, const IVCString* startParameters) override {
    ExtensionRecord* record = m_appServices->FindExtension(extensionId);
    if (!record) return VantrellErrorCode_extensionNotFound;
    record->startParameters = startParameters->ToUTF8();
    if (const int code = m_verification->VerifyExtension(record, m_id, Bool::True())) return code;
    m_loadingQueue.insert(extensionId->ToUTF8());
    Call(xml::InvokeXML::BuildLoadExtension());
    return VantrellErrorCode_success;
  }

  internal::LoadingQueue TakeLoadingQueue() override {
    internal::LoadingQueue requests;
    for (const std::string& id : std::exchange(m_loadingQueue, {})) {
      if (ExtensionRecord* record = m_appServices->FindExtension(id)) {
        record->attachedToStageManager = true;
        requests.push_back({id, record->startParameters});
      }
    }
    return requests;
  }

  int UnloadExtension(const IVCString* extensionId) override {
    const std::string_view answer = Call(xml::InvokeXML::BuildUnloadExtension(extensionId->ToUTF8()));
    if (answer == "<true/>") return VantrellErrorCode_success;
    return answer == "<false/>" ? VantrellErrorCode_internalError : VantrellErrorCode_unknown;
  }

  int CallExternalInterface(const IVCString* request, const char** outAnswer) override {
    VCCheck::Null(outAnswer);
    Owned<BSTR, SysFreeString> answer;
    const int result =
        m_player->Library().callExternalInterface(m_player->Handle(), NotNull(request)->UTF16(), OutPtr(answer));
    if (result == 0) *outAnswer = answer ? VCString::FromUTF16(answer.get())->UTF8CString() : "";
    return LogPymPlayerError(result);
  }

  bool IsDisposable() const override { return m_isDebugStart && !IsInUse(); }

  IVCString* GetId() const override { return m_id; }

  void SetExtensionAttached(const IVCString* extensionId, bool attached) override {
    if (attached) {
      m_attached.insert(extensionId->ToUTF8());
    } else {
      m_attached.erase(extensionId->ToUTF8());
    }
  }

  bool HasExtension(const IVCString* extensionId) const override { return Holds(extensionId->ToUTF8()); }

  bool MatchesExtensionFlag(const ExtensionRecord& record) const override {
    return record.debugLoaded == m_isDebugStart;
  }

 private:
  void LoadBvk(IServiceContext* context, PlayerLibrary* library) {
    const bool debug = m_isDebugStart || IsPlayerDebugMode();
    m_player = Make<PymPlayerWrapper>(library, context->Get<IApplicationCallbacks>(), debug);
    m_objectModel = dom::CreateVantrellClass(m_player, context);
    VCLog::Debug("Connected Vantrell DOM to PYM player");

    const IVCString* folder = GetBvkPath(*context->Get<IStageManagerRegistry>()->GetCurrentBundle(), debug);
    const int code = LogPymPlayerError(library->loadComponent(m_player->Handle(), folder->UTF16()));
    ThrowUnless(code == VantrellErrorCode_success, VantrellErrorCode_PlayerAllocationFailed,
                "StageManager: Failed to load StageManger into PYM player. <%d>", code);
  }

  // Answers the empty text when the call fails.
  const char* Call(const std::string& request) {
    const char* answer = "";
    CallExternalInterface(VCString::FromUTF8(request), &answer);
    return answer;
  }

  // By the records, since a movie never reports back on an extension whose record has gone. One that it has fetched is
  // attached only when its loaded event is delivered.
  bool IsInUse() const {
    for (int index = 0; index < m_appServices->GetExtensionCount(); ++index) {
      const ExtensionRecord& record = *m_appServices->GetExtensionAt(index);
      if (Holds(record.id) || (record.attachedToStageManager && MatchesExtensionFlag(record))) return true;
    }
    return false;
  }

  bool Holds(const std::string& id) const { return m_attached.contains(id) || m_loadingQueue.contains(id); }

  void AddEventListener() {
    m_eventManager->AddEventListenerForAllEvents(OnEventForStageManager, m_token);
    s_listening.emplace(m_token, this);
    VCLog::Debug("Add StageManager event listener");
  }

  void RemoveEventListener() {
    s_listening.erase(m_token);
    m_eventManager->RemoveEventListenerForAllEvents(OnEventForStageManager, m_token);
    VCLog::Debug("Remove StageManager event listener");
  }

  static void OnEventForStageManager(const Event* event, void* token) {
    const auto found = s_listening.find(token);
    if (found == s_listening.end())
      return VCLog::Error("Failed to dispatch Event dispatched to StageManager because StageManager was NULL");
    VCLog::Debug("StageManager received event %s", event->type);
    VCPtr(found->second)->DispatchEvent(*event);
  }

  void DispatchEvent(Event event) {
    try {
      Call(BuildEventRequest(event));
      if (!VCLog::IsEnabled(LogLevel::kDebug)) return;
      if (event::IsIdentityEvent(event.type)) event.data = nullptr;
      VCLog::Debug("Event dispatched to StageManager: %s", BuildEventRequest(event));
    } catch (const event::EventScopeException&) {
      VCLog::Warn("Passed in event scope is unknown.\n");
    }
  }

  // A delivery that is under way still calls a listener that has been removed, so the listener's context is a token
  // that is never used again, and not an address.
  static inline std::map<void*, StageManager*> s_listening;
  void* const m_token = NewToken();

  const VCPtr<IEventManager> m_eventManager;
  const VCPtr<IAppServices> m_appServices;
  const VCPtr<IVerificationService> m_verification;
  const VCPtr<IVCString> m_id;
  const bool m_isDebugStart;
  VCPtr<MiniDOM::Player> m_player;
  VCPtr<MiniDOM::ObjectModelExtension> m_objectModel;
  // Ids and not records, because a record can be removed while it waits.
  std::set<std::string> m_loadingQueue;
  std::set<std::string> m_attached;
};

}  // namespace

VCPtr<IStageManager> CreateStageManager(IServiceContext* context, PlayerLibrary* library, IVCString* id,
                                        bool isDebugStart) {
  return Make<StageManager>(context, library, id, isDebugStart);
}

}  // namespace tovi::stagemanager
