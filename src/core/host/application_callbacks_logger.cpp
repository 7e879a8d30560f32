#include "core/host/application_callbacks_logger.h"

#include <bit>

#include "core/host/menu.h"
#include "core/service/enum_names.h"

namespace tovi::services::host {
namespace {

// The log's lines about one call: "<name>() callback called<details>" and "<name>() callback returned: <code>".
class LoggedCall {
 public:
  LoggedCall(LogLevel level, const char* name) : m_level(level), m_name(name) {}

  // `details` is the format of what follows the word "called".
  const LoggedCall& Called(const char* details, const auto&... arguments) const {
    if (VCLog::IsEnabled(m_level))
      VCLog::Log(m_level, ("%s() callback called" + std::string(details)).c_str(), m_name, arguments...);
    return *this;
  }

  int Returned(int code) const {
    VCLog::Log(m_level, "%s() callback returned: %s", m_name, ErrorCodeName(code));
    return code;
  }

 private:
  LogLevel m_level;
  const char* m_name;
};

LoggedCall Info(const char* name) { return {LogLevel::kInfo, name}; }
LoggedCall Debug(const char* name) { return {LogLevel::kDebug, name}; }

// In `Called(...).Returned(m_inner->...)` the first line is written before the inner call: C++ evaluates the object of
// a member call before its arguments.
class ApplicationCallbacksLogger final : public IApplicationCallbacks {
 public:
  explicit ApplicationCallbacksLogger(VCPtr<IApplicationCallbacks> inner) : m_inner(std::move(inner)) {}

  void Activate(IServiceContext* context) override { m_inner->Activate(context); }
  void Deactivate(IServiceContext* context) override { m_inner->Deactivate(context); }
  bool IsEvalScriptAsyncAvailable() const override { return m_inner->IsEvalScriptAsyncAvailable(); }
  int GetCurrentOLKUserId(const char** outUserId) override { return m_inner->GetCurrentOLKUserId(outUserId); }
  int GetAppMainWindow(void** outWindow) override { return m_inner->GetAppMainWindow(outWindow); }
  int SetVerificationResult(const char* extensionId, bool verified) override {
    return m_inner->SetVerificationResult(extensionId, verified);
  }

  int RegisterExtension(const std::string& extensionId, const char* trust, const VantrellExtensionData* data) override {
    return Info("VantrellRegisterExtension").Returned(m_inner->RegisterExtension(extensionId, trust, data));
  }

  int UnregisterExtension(const std::string& extensionId) override {
    return Info("VantrellUnregisterExtension").Returned(m_inner->UnregisterExtension(extensionId));
  }

  int SetMenu(const std::string& extensionId, const char* menuPosition, const VantrellMenuItem* menu) override {
    return Info("VantrellSetMenu")
        .Called(" for %s menu. Extension : %s, inMenuPosition: %s, Menu: %s", extensionId.empty() ? "main" : "flyout",
                extensionId, menuPosition, VCLog::IsEnabled(LogLevel::kInfo) ? MenuItemToText(menu) : "")
        .Returned(m_inner->SetMenu(extensionId, menuPosition, menu));
  }

  VantrellRequestResult RequestStateChange(const std::string& extensionId, VantrellStateChangeData request) override {
    Debug("VantrellRequestStateChange")
        .Called(". Extension: %s, objStateData.change: %s", extensionId, StateChangeName(request.change));
    const VantrellRequestResult result = m_inner->RequestStateChange(extensionId, request);
    VCLog::Debug(
        "VantrellRequestStateChange() callback returned: "
        "<object><property id=\"status\"><string>%s</string></property></object>",
        RequestStatusName(result));
    return result;
  }

  int AllocateEvalScriptEngine(const char* engineId) override {
    return Debug("VantrellAllocateEvalScriptEngine")
        .Called(". EngineId: %s", engineId)
        .Returned(m_inner->AllocateEvalScriptEngine(engineId));
  }

  int AllocateEvalScriptEngineType(const char* engineId, VantrellExtensionPlayerType playerType) override {
    return Debug("VantrellAllocateEvalScriptEngineType")
        .Called(". EngineId: %s, %d", engineId, playerType)
        .Returned(m_inner->AllocateEvalScriptEngineType(engineId, playerType));
  }

  int DisposeEvalScriptEngine(const char* engineId) override {
    return Debug("VantrellDisposeEvalScriptEngine")
        .Called(". EngineId: %s", engineId)
        .Returned(m_inner->DisposeEvalScriptEngine(engineId));
  }

  int AddScriptEngineIncludeSearchPath(const char* engineId, const char* path) override {
    return Debug("VantrellAddScriptEngineIncludeSearchPath")
        .Called(". EngineId: %s; IncludePath: %s", engineId, path)
        .Returned(m_inner->AddScriptEngineIncludeSearchPath(engineId, path));
  }

  int RemoveScriptEngineIncludeSearchPath(const char* engineId, const char* path) override {
    return Debug("RemoveScriptEngineIncludeSearchPath")
        .Called(". EngineId: %s; IncludePath: %s", engineId, path)
        .Returned(m_inner->RemoveScriptEngineIncludeSearchPath(engineId, path));
  }

  int EvalScript(const char* engineId, const char* script, const char** outResult) override {
    // The caller's variable may hold anything, and a host that fails need not write it.
    const char* result = nullptr;
    const int code = Debug("VantrellEvalScriptFn")
                         .Called(". EngineId: %s, Script: %s", engineId, script)
                         .Returned(m_inner->EvalScript(engineId, script, &result));
    VCLog::Debug("outResult value of VantrellEvalScript() : %s", result);
    if (result) *outResult = result;
    return code;
  }

  int EvalScriptAsync(const char* engineId, const char* script, VantrellEvalScriptCompletion completion,
                      void* context) override {
    return Debug("VantrellEvalScriptAsyncFn")
        .Called(". EngineId: %s, Script: %s", engineId, script)
        .Returned(m_inner->EvalScriptAsync(engineId, script, completion, context));
  }

  int StreamWrite(VantrellStreamRef stream, const void* bytes, uint32_t count) override {
    return Debug("VantrellStreamWrite")
        .Called(". streamRef:%p numBytes:%d", stream, count)
        .Returned(m_inner->StreamWrite(stream, bytes, count));
  }

  int CloseStream(VantrellStreamRef stream, bool success) override {
    return Debug("VantrellCloseStream")
        .Called(". streamRef:%p success:%d", stream, success)
        .Returned(m_inner->CloseStream(stream, success));
  }

  int AllocatePlayer(VantrellPlayerRef* outPlayer, VantrellPlayerOptions options) override {
    return Debug("AllocatePlayer")
        .Called(". playerOptions: %p", std::bit_cast<const void*>(options))
        .Returned(m_inner->AllocatePlayer(outPlayer, options));
  }

  int DisposePlayer(VantrellPlayerRef player) override {
    return Debug("DisposePlayer").Called(". pymPlayerRef: %p", player).Returned(m_inner->DisposePlayer(player));
  }

  bool IsApplicationLifecyleCallbacksAvailable() const override {
    VCLog::Debug("IsApplicationLifecyleCallbacksAvailable() called.");
    const bool available = m_inner->IsApplicationLifecyleCallbacksAvailable();
    VCLog::Debug("IsApplicationLifecyleCallbacksAvailable() returned: %d", available);
    return available;
  }

  int GetHostCapabilities(VantrellHostCapabilities* outCapabilities) override {
    VCLog::Debug("GetHostCapabilities() called.");
    const int code = m_inner->GetHostCapabilities(outCapabilities);
    VCLog::Debug("GetHostCapabilities() returned: %d", code);
    return code;
  }

  int UpdateMenuItem(const char* extensionId, const char* label, bool enabled, bool checked) override {
    return Info("VantrellUpdateMenuItem")
        .Called(". Extension : %s", extensionId)
        .Returned(m_inner->UpdateMenuItem(extensionId, label, enabled, checked));
  }

  int GetPanel(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks) override {
    return Info("GetPanel")
        .Called(". Extension : %s", extensionId)
        .Returned(m_inner->GetPanel(extensionId, outView, outCallbacks));
  }

  int EngineAllocated(void* engine) override {
    return Info("EngineAllocated").Called(".").Returned(m_inner->EngineAllocated(engine));
  }

  int EngineDisposed(void* engine) override {
    return Info("EngineDisposed").Called(".").Returned(m_inner->EngineDisposed(engine));
  }

  int SetWindowTitle(const char* extensionId, const char* title) override {
    return Debug("SetWindowTitle")
        .Called(". extensionId: %s; title: %s", extensionId, title)
        .Returned(m_inner->SetWindowTitle(extensionId, title));
  }

  int GetWindowTitle(const char* extensionId, const char** outTitle) override {
    const char* title = nullptr;
    const int code = Debug("GetWindowTitle")
                         .Called(". extensionId: %s", extensionId)
                         .Returned(m_inner->GetWindowTitle(extensionId, &title));
    if (code == VantrellErrorCode_success) VCLog::Debug("The title is %s", title);
    if (title) *outTitle = title;
    return code;
  }

  int SaveWindowGeometry(const char* extensionId, const VantrellWindowGeometryEx* geometry) override {
    return Debug("SaveWindowGeometry")
        .Called(". extensionId: %s", extensionId)
        .Returned(m_inner->SaveWindowGeometry(extensionId, geometry));
  }

 private:
  const VCPtr<IApplicationCallbacks> m_inner;
};

}  // namespace

VCPtr<IApplicationCallbacks> CreateApplicationCallbacksLogger(VCPtr<IApplicationCallbacks> inner) {
  return Make<ApplicationCallbacksLogger>(std::move(inner));
}

}  // namespace tovi::services::host
