#include "core/host/application_callbacks.h"

#include "core/host/app_services.h"
#include "core/host/application_callbacks_logger.h"
#include "core/host/host_data.h"

namespace tovi::services::host {
namespace {

constexpr int kFirstVersionWithCapabilities = 3;

// Calls the host. Without the callback it warns and answers `whenMissing`.
template <class Result, class... Parameters>
Result Call(Result (*callback)(Parameters...), std::type_identity_t<Result> whenMissing, auto... arguments) {
  if (callback) return callback(arguments...);
  VCLog::Warn("VantrellSetup must be called first");
  return whenMissing;
}

// The same without the warning, for callbacks that a host may well do without.
int CallOptional(auto* callback, int whenMissing, auto... arguments) {
  return callback ? callback(arguments...) : whenMissing;
}

bool IsBvk(VantrellExtensionPlayerType type) {
  return type == VantrellExtensionPlayerType_BvkPanel || type == VantrellExtensionPlayerType_Bvk;
}

class ApplicationCallbacks final : public IApplicationCallbacks {
 public:
  explicit ApplicationCallbacks(const VantrellHostData* hostData)
      : m_host(hostData ? CopyKnownFields(*hostData) : VantrellHostData{}) {
    VantrellHostCapabilities capabilities = {};
    if (m_host.version >= kFirstVersionWithCapabilities && m_host.GetHostCapabilities &&
        m_host.GetHostCapabilities(&capabilities) == VantrellErrorCode_success)
      m_capabilities = capabilities;
  }

  void Activate(IServiceContext* context) override { m_context = context; }
  void Deactivate(IServiceContext*) override { m_context.Reset(); }

  int RegisterExtension(const std::string& extensionId, const char* trust, const VantrellExtensionData* data) override {
    if (m_host.RegisterExtension && !Supports(NotNull(data)->inPlayerType))
      return VantrellErrorCode_registerExtCallbackNotFound;
    return Call(m_host.RegisterExtension, VantrellErrorCode_registerExtCallbackNotFound, extensionId.c_str(), trust,
                data);
  }

  int UnregisterExtension(const std::string& extensionId) override {
    return CallOptional(m_host.UnregisterExtension, VantrellErrorCode_unregisterExtCallbackNotFound,
                        extensionId.c_str());
  }

  int SetMenu(const std::string& extensionId, const char* menuPosition, const VantrellMenuItem* menu) override {
    const ExtensionRecord* record = NotNull(m_context.get())->Get<IAppServices>()->FindExtension(extensionId);
    // Hosts know the odd code for a BVK extension.
    if (m_host.SetMenu && record && !Supports(record->extensionData.inPlayerType))
      return record->IsHtml() ? VantrellErrorCode_setMenuCallbackNotFound
                              : VantrellErrorCode_registerExtCallbackNotFound;
    return Call(m_host.SetMenu, VantrellErrorCode_setMenuCallbackNotFound,
                extensionId.empty() ? nullptr : extensionId.c_str(), menuPosition, menu);
  }

  VantrellRequestResult RequestStateChange(const std::string& extensionId, VantrellStateChangeData request) override {
    return Call(m_host.RequestStateChange, VantrellRequestFailed, extensionId.c_str(), request);
  }

  int AllocateEvalScriptEngine(const char* engineId) override {
    return Call(m_host.AllocateEvalScriptEngine, VantrellErrorCode_allocateEvalScriptEngineCallbackNotFound, engineId);
  }

  int AllocateEvalScriptEngineType(const char* engineId, VantrellExtensionPlayerType playerType) override {
    return Call(m_host.AllocateEvalScriptEngineType, VantrellErrorCode_allocateEvalScriptEngineCallbackNotFound,
                engineId, playerType);
  }

  int DisposeEvalScriptEngine(const char* engineId) override {
    return Call(m_host.DisposeEvalScriptEngine, VantrellErrorCode_disposeEvalScriptEngineCallbackNotFound, engineId);
  }

  int AddScriptEngineIncludeSearchPath(const char* engineId, const char* path) override {
    return CallOptional(m_host.AddScriptEngineIncludeSearchPath,
                        VantrellErrorCode_addScriptEngineIncludeSearchPathCallbackNotFound, engineId, path);
  }

  int RemoveScriptEngineIncludeSearchPath(const char* engineId, const char* path) override {
    return CallOptional(m_host.RemoveScriptEngineIncludeSearchPath,
                        VantrellErrorCode_removeScriptEngineIncludeSearchPathCallbackNotFound, engineId, path);
  }

  int EvalScript(const char* engineId, const char* script, const char** outResult) override {
    return Call(m_host.EvalScript, VantrellErrorCode_evalScriptCallbackNotFound, engineId, script, outResult);
  }

  int EvalScriptAsync(const char* engineId, const char* script, VantrellEvalScriptCompletion completion,
                      void* context) override {
    return Call(m_host.EvalScriptAsync, VantrellErrorCode_asyncEvalScriptCallbackNotFound, engineId, script, completion,
                context);
  }

  bool IsEvalScriptAsyncAvailable() const override { return m_host.EvalScriptAsync; }

  int StreamWrite(VantrellStreamRef stream, const void* bytes, uint32_t count) override {
    return Call(m_host.StreamWrite, VantrellErrorCode_streamWriteCallbackNotFound, stream, bytes, count);
  }

  int CloseStream(VantrellStreamRef stream, bool success) override {
    return Call(m_host.CloseStream, VantrellErrorCode_streamCloseCallbackNotFound, stream, success);
  }

  int AllocatePlayer(VantrellPlayerRef* outPlayer, VantrellPlayerOptions options) override {
    *outPlayer = nullptr;
    return Call(m_host.AllocatePlayer, kAllocatePlayerCallbackNotFound, outPlayer, options);
  }

  int DisposePlayer(VantrellPlayerRef player) override {
    return Call(m_host.DisposePlayer, kDisposePlayerCallbackNotFound, player);
  }

  bool IsApplicationLifecyleCallbacksAvailable() const override {
    return m_host.AllocatePlayer && m_host.DisposePlayer;
  }

  int GetHostCapabilities(VantrellHostCapabilities* outCapabilities) override {
    return Call(m_host.GetHostCapabilities, VantrellErrorCode_getHostCapabilitiesCallbackNotFound, outCapabilities);
  }

  int UpdateMenuItem(const char* extensionId, const char* label, bool enabled, bool checked) override {
    return Call(m_host.UpdateMenuItem, VantrellErrorCode_updateMenuItemCallbackNotFound, extensionId, label, enabled,
                checked);
  }

  int GetPanel(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks) override {
    return Call(m_host.GetPanel, VantrellErrorCode_getPanelCallbackNotFound, extensionId, outView, outCallbacks);
  }

  int EngineAllocated(void* engine) override {
    return Call(m_host.EngineAllocated, kEngineAllocatedCallbackNotFound, engine);
  }

  int EngineDisposed(void* engine) override {
    return Call(m_host.EngineDisposed, kEngineDisposedCallbackNotFound, engine);
  }

  int GetCurrentOLKUserId(const char** outUserId) override {
    return Call(m_host.GetCurrentOLKUserId, VantrellErrorCode_getCurrentOlkUserIdCallbackNotFound, outUserId);
  }

  int GetAppMainWindow(void** outWindow) override {
    if (!m_host.GetAppMainWindow) VCLog::Warn("QD does not implement the callback to get its main window");
    return CallOptional(m_host.GetAppMainWindow, VantrellErrorCode_getAppMainWindowCallbackNotFound, outWindow);
  }

  int SetWindowTitle(const char* extensionId, const char* title) override {
    return Call(m_host.SetWindowTitle, kSetWindowTitleCallbackNotFound, extensionId, title);
  }

  int GetWindowTitle(const char* extensionId, const char** outTitle) override {
    return Call(m_host.GetWindowTitle, kGetWindowTitleCallbackNotFound, extensionId, outTitle);
  }

  int SaveWindowGeometry(const char* extensionId, const VantrellWindowGeometryEx* geometry) override {
    return Call(m_host.SaveWindowGeometry, kSaveWindowGeometryCallbackNotFound, extensionId, geometry);
  }

  int SetVerificationResult(const char* extensionId, bool verified) override {
    return Call(m_host.SetVerificationResult, kSetVerificationResultCallbackNotFound, extensionId, verified);
  }

 private:
  bool Supports(VantrellExtensionPlayerType type) const {
    if (type == VantrellExtensionPlayerType_Html) return IsSet(m_capabilities.SUPPORT_HTML_EXTENSIONS);
    return !(IsBvk(type) && IsSet(m_capabilities.DISABLE_DERVANE_EXTENSIONS));
  }

  const VantrellHostData m_host;  // For its callbacks only: the texts were borrowed.
  VantrellHostCapabilities m_capabilities = {};
  VCPtr<IServiceContext> m_context;
};

}  // namespace

VCPtr<IApplicationCallbacks> CreateApplicationCallbacks(const VantrellHostData* hostData) {
  return CreateApplicationCallbacksLogger(Make<ApplicationCallbacks>(hostData));
}

}  // namespace tovi::services::host
