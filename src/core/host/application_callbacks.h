#pragma once

#include <cstdint>
#include <string>

#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::services::host {

// The only road to the host's callbacks; VantrellHostData says what each one means. An operation answers what the host
// answered or, without calling it, a code of its own when the host-data record lacks the callback. A text that the host
// hands back is the host's and must be copied at once; when it hands none back, the variable is left as it was.
// [UI thread; the two Is... queries on any]
class IApplicationCallbacks : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdApplicationCallbacks;

  // This and SetMenu also fail for a kind of extension that the host's capabilities exclude.
  virtual int RegisterExtension(const std::string& extensionId, const char* trust,
                                const VantrellExtensionData* data) = 0;
  virtual int UnregisterExtension(const std::string& extensionId) = 0;
  // An empty id means the host's main menu, any other that extension's flyout menu.
  virtual int SetMenu(const std::string& extensionId, const char* menuPosition, const VantrellMenuItem* menu) = 0;
  virtual VantrellRequestResult RequestStateChange(const std::string& extensionId, VantrellStateChangeData request) = 0;

  virtual int AllocateEvalScriptEngine(const char* engineId) = 0;
  virtual int AllocateEvalScriptEngineType(const char* engineId, VantrellExtensionPlayerType playerType) = 0;
  virtual int DisposeEvalScriptEngine(const char* engineId) = 0;
  virtual int AddScriptEngineIncludeSearchPath(const char* engineId, const char* path) = 0;
  virtual int RemoveScriptEngineIncludeSearchPath(const char* engineId, const char* path) = 0;
  virtual int EvalScript(const char* engineId, const char* script, const char** outResult) = 0;
  virtual int EvalScriptAsync(const char* engineId, const char* script, VantrellEvalScriptCompletion completion,
                              void* context) = 0;
  virtual bool IsEvalScriptAsyncAvailable() const = 0;

  virtual int StreamWrite(VantrellStreamRef stream, const void* bytes, uint32_t count) = 0;
  virtual int CloseStream(VantrellStreamRef stream, bool success) = 0;

  // Without the callback the player is set to null.
  virtual int AllocatePlayer(VantrellPlayerRef* outPlayer, VantrellPlayerOptions options) = 0;
  virtual int DisposePlayer(VantrellPlayerRef player) = 0;
  // The host has both of the above.
  virtual bool IsApplicationLifecyleCallbacksAvailable() const = 0;

  virtual int GetHostCapabilities(VantrellHostCapabilities* outCapabilities) = 0;
  virtual int UpdateMenuItem(const char* extensionId, const char* label, bool enabled, bool checked) = 0;
  virtual int GetPanel(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks) = 0;
  virtual int EngineAllocated(void* engine) = 0;
  virtual int EngineDisposed(void* engine) = 0;
  virtual int GetCurrentOLKUserId(const char** outUserId) = 0;
  virtual int GetAppMainWindow(void** outWindow) = 0;
  virtual int SetWindowTitle(const char* extensionId, const char* title) = 0;
  virtual int GetWindowTitle(const char* extensionId, const char** outTitle) = 0;
  virtual int SaveWindowGeometry(const char* extensionId, const VantrellWindowGeometryEx* geometry) = 0;
  virtual int SetVerificationResult(const char* extensionId, bool verified) = 0;
};

// The codes for a missing callback that VantrellErrorCode has no name for.
inline constexpr int kAllocatePlayerCallbackNotFound = 11;
inline constexpr int kDisposePlayerCallbackNotFound = 12;
inline constexpr int kEngineAllocatedCallbackNotFound = 18;
inline constexpr int kEngineDisposedCallbackNotFound = 19;
inline constexpr int kSetWindowTitleCallbackNotFound = 57;
inline constexpr int kGetWindowTitleCallbackNotFound = 58;
inline constexpr int kSaveWindowGeometryCallbackNotFound = 59;
inline constexpr int kSetVerificationResultCallbackNotFound = 60;

// The callbacks that the record's version carries, inside a decorator that logs every call. Asks the host for its
// capabilities. Null is a host without callbacks.
VCPtr<IApplicationCallbacks> CreateApplicationCallbacks(const VantrellHostData* hostData);

}  // namespace tovi::services::host

namespace tovi {
using services::host::IApplicationCallbacks;
}
