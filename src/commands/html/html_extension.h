#pragma once

#include <string>
#include <string_view>

#include "core/host/refusal_log.h"
#include "core/host/request_limits.h"
#include "core/host/waiting_share.h"
#include "core/service/service.h"
#include "foundation/base/win32.h"
#include "vantrell/vantrell.h"

namespace tovi::services::ui::html {

// Why a panel closes. The unloaded event carries it as its closing type.
enum class ClosingReason { kNone = 0, kFrameClosed = 1, kEngineRequest = 2, kEngineEnded = 3 };

enum class ListenerKind { kEvent, kMessage };

// The stages of a panel's life, in their order. A panel only ever moves on, and its engine reaches it until it unloads.
enum class PanelLife { kLoading, kLoaded, kUnloading, kWaitingForScripts, kUnloaded, kDisposed };

// What one page has waiting for the UI thread, and the refusals past its bounds. [any thread]
struct PageShare {
  // The page's posted requests, until each has run or been dropped.
  WaitingShare posts{limits::kPostsPerPanel, limits::kPostedBytesPerPanel};
  RefusalLog refusedPosts;
  RefusalLog refusedScripts;
};

// One HTML panel: its windows and its engine process. An operation is for the UI thread, inside a pool, unless it says
// otherwise, and the last reference must be released there too. A panel that has been unloaded stays safe to call: what
// would need its windows does nothing.
class IHtmlExtension : public IVCType {
 public:
  // Makes the windows and starts the engine. The colour is the page's background. After a failure the panel is only
  // good for releasing.
  virtual int PrepareLoad(float red, float green, float blue, float alpha) = 0;
  // Closes the windows and tells the engine to end. Answers needToWaitFinishExecutingEvalScript while scripts of the
  // panel are queued; it then asks for its unload again after the last of them.
  virtual int PrepareUnload() = 0;
  // Shows the content, once the engine has its page ready.
  virtual void InitContent() = 0;
  // Where the panel's commands run. [any thread]
  virtual HWND GetMessageWindow() const = 0;
  // Null from the start of the unload.
  virtual HWND GetContentView() const = 0;
  // The host's factor, or the screen's when the host has given none. [any thread]
  virtual float GetScaleFactor() const = 0;
  // Tells the engine to end, ahead of the library's termination. Fails when the engine has no message window.
  virtual int PrepareDeactivate() = 0;
  // VantrellUnloadExtension for this panel, and never for a later one of the same extension.
  virtual int RequestUnload() = 0;
  // [any thread]
  virtual VCPtr<IServiceContext> GetServiceContext() const = 0;
  // The two ids last as long as the panel, the other pointers only until it has been unloaded. [any thread]
  virtual const VantrellExtensionData& GetExtensionData() const = 0;
  // [any thread]
  virtual void SetIsClosing(ClosingReason reason) = 0;
  // [any thread that keeps the unload from starting meanwhile]
  virtual bool IsWindowVisible() const = 0;
  // In unscaled units.
  virtual void ResizeContent(unsigned width, unsigned height) = 0;
  virtual void SetWindowTitle(const std::string& title) = 0;
  virtual std::string GetWindowTitle() const = 0;
  // Whether there is a closing reason. [any thread]
  virtual bool IsClosing() const = 0;
  // From the start of the unload on, when what comes for the panel comes too late. [any thread]
  virtual bool IsGone() const = 0;
  // Records what the engine found out about the package, and tells the host. It may lower the record's flags, and
  // never raise them.
  virtual void SetVerificationResult(bool isSigned, bool isCorloExtension) = 0;

  // Sends the engine its id for the text, "&&&" and the payload. A panel that is being unloaded sends nothing.
  virtual void SendToEngine(std::string_view id, std::string_view payload) const = 0;
  // The engine's window for those texts, found afresh; null while it has none. [any thread, while the panel is mapped]
  virtual HWND FindEngineWindow() const = 0;
  // [any thread]
  virtual PageShare& GetPageShare() = 0;
  // Has the engine hear, under its callback id, of the events or messages of a type, or no longer. Adding what is there
  // already succeeds; removing what is not there fails for messages. An event listener that cannot be added throws. A
  // panel whose unload has begun, or that has as many listeners as a page may, adds nothing and answers false.
  virtual bool AddListener(ListenerKind kind, const std::string& type, const std::string& callbackId) = 0;
  virtual bool RemoveListener(ListenerKind kind, const std::string& type, const std::string& callbackId) = 0;
};

}  // namespace tovi::services::ui::html
