/*
 * Carries one extension panel from its windows and engine process through to their release.
 * PrepareLoad builds the parts in the order in which they need each other, and MoveTo gives them
 * up again as the stage advances, which it does in one direction only. Many steps call the host,
 * which may call back and unload the panel, so members are checked again after such calls. The
 * engine's end is noticed on a watcher's thread, which only marks the panel as closing and posts a
 * command.
 */
#include "ui/html/html_panel.h"

#include "commands/extension_commands.h"
#include "commands/html/eval_script_queue.h"
#include "commands/html/html_commands.h"
#include "core/events/event_manager.h"
#include "core/host/app_services.h"
#include "core/host/environment.h"
#include "core/service/library.h"
#include "foundation/util/uuid.h"
#include "ui/html/engine_command_line.h"
#include "ui/html/engine_texts.h"
#include "ui/html/listener_records.h"
#include "ui/rpc/identity_thread.h"
#include "ui/rpc/message_window.h"
#include "ui/rpc/panel_map.h"
#include "ui/rpc/rpc_server.h"

namespace tovi::services::ui::html {
namespace {

// Plain pointers that hold no reference. The constructor adds a panel and the move to kDisposed
// takes it out, which the destructor makes sure of, so none is left dangling.
std::vector<HtmlExtension*> g_allPanels;

// Alpha ends up in the highest byte. Red 16, green 32, blue 48 and alpha 255 give 0xFF, 0xFF10,
// 0xFF1020 and at last 0xFF102030. Components are expected from 0 to 255; the mask keeps a larger
// one out of its neighbour's byte but wraps it, so 256 becomes 0.
uint32_t PackArgb(float red, float green, float blue, float alpha) {
  uint32_t color = 0;
  for (const float component : {alpha, red, green, blue}) color = color << 8 | (Truncate<int>(component) & 0xFF);
  return color;
}

float GetScreenScaleFactor() {
  const HDC screen = GetDC(nullptr);
  const Finally release([&] { ReleaseDC(nullptr, screen); });
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
  // 144 pixels per inch give 144 / 96 = 1.5. When no resolution can be read, the factor is 1.
  return pixelsPerInch > 0 ? pixelsPerInch / static_cast<float>(USER_DEFAULT_SCREEN_DPI) : 1;
}

}  // namespace

HtmlExtension::HtmlExtension(VantrellExtensionData& data, const UnloadPolicy& policy, IServiceContext* context)
    : m_context(context),
      m_extensionId(data.extensionUTF8Id),
      m_bundleId(data.bundleUTF8Id ? data.bundleUTF8Id : ""),
      m_engineId(VCUUID::Generate()->ToUTF8()),
      m_unloadPolicy(policy),
      m_data(data),
      m_recordsData(data),
      m_engine(m_engineId) {
  // The copied data still points at the record's strings, so it is turned to the panel's own. The
  // bundle id is thereby never null here, but empty when the record has none.
  m_data.extensionUTF8Id = m_extensionId.c_str();
  m_data.bundleUTF8Id = m_bundleId.c_str();
  // Clears the closing reason that an earlier panel may have left on the record.
  data.reserved = static_cast<int32_t>(ClosingReason::kNone);
  g_allPanels.push_back(this);
}

HtmlExtension::~HtmlExtension() {
  VCLog::Info("HtmlExtension::~HtmlExtension: %s", m_extensionId);
  // Does nothing if the panel has been disposed already, since MoveTo ignores a stage that is not
  // ahead.
  Dispose();
}

// The result holds references, so a caller can go through it while panels are disposed and leave
// the list.
std::vector<VCPtr<HtmlExtension>> HtmlExtension::GetAllPanels() { return {g_allPanels.begin(), g_allPanels.end()}; }

void HtmlExtension::MoveTo(PanelLife next) {
  const PanelLife last = m_life;
  // Makes repeated calls harmless and keeps a late step, such as the end of a load, from reviving
  // a panel that was disposed meanwhile.
  if (next <= last) return;
  // Set before anything is given up, so that whoever calls back during the release already finds
  // IsGone true.
  m_life = next;

  // Passed once in a panel's life, either by an unload or by a disposal that skips it, as after a
  // failed load.
  if (last < PanelLife::kUnloading && next >= PanelLife::kUnloading) {
    UnmapPanel(m_engineId);
    // Only an unload takes its leave of the record, the host and the engine, which is otherwise about to be ended.
    if (next == PanelLife::kUnloading) {
      m_recordsData.reserved = static_cast<int32_t>(m_closingReason.load());
      // The view is moved out first, so GetContentView gives null while it is being closed. An
      // exception is caught here, so that the rest is still given up.
      if (m_contentView) Guarded("HtmlExtension::PrepareUnload", [&] { CloseContentView(std::move(m_contentView)); });
    }
    // Still set when a disposal skipped the unload. It goes before the native window, on which it
    // was built.
    m_contentView.reset();
    m_nativeWindow.reset();
    RemoveListenersOfExtension(this);
    m_pageShare.refusedPosts.EndRun();
    m_pageShare.refusedScripts.EndRun();
  }
  // An unloaded panel keeps its message window and engine until it is disposed, so that requests
  // and scripts under way can finish.
  if (next < PanelLife::kDisposed) return;
  std::erase(g_allPanels, this);
  // First, because an engine whose call waits at this window may be unable to quit.
  m_messageWindow.Destroy();
  m_engine.End();
}

// A failure returns at once and leaves the parts made so far in place; the caller has to dispose
// of the panel.
int HtmlExtension::PrepareLoad(float red, float green, float blue, float alpha) {
  const InitialGeometry geometry = ComputeInitialGeometry(m_data, GetRequestedGeometry());
  const float scaleFactor = GetScaleFactor();
  if (!CreateNativeWindow(geometry, scaleFactor)) return VantrellErrorCode_internalError;

  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, Init ContentHwnd...");
  // The base is private, so the conversion has to be made here; make_unique could not make it from
  // *this.
  IContentViewOwner& owner = *this;
  m_contentView = std::make_unique<window::ContentView>(owner, *m_nativeWindow, m_data.windowType);
  if (!m_contentView->InitContentHwnd(m_engineId, geometry.bounds.GetSize(), scaleFactor))
    return VantrellErrorCode_internalError;

  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, Init MessageHwnd...");
  if (!CreateMessageWindow(m_messageWindow)) return VantrellErrorCode_internalError;

  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, Init RPC...");
  // Before the engine is launched, whose calls need somewhere to arrive.
  if (!StartEngineRpcServer() || !StartOlkCallThread()) return VantrellErrorCode_internalError;

  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, Init client process...");
  if (!LaunchEngineProcess(PackArgb(red, green, blue, alpha))) return VantrellErrorCode_internalError;
  MoveTo(PanelLife::kLoaded);
  return VantrellErrorCode_success;
}

bool HtmlExtension::IsDialog() const {
  return m_data.windowType == VantrellWindowType_ModalDialog || m_data.windowType == VantrellWindowType_Modeless;
}

// Empty for panels that are not dialogs, for those without a record and for those whose record
// asks for no geometry.
std::optional<VantrellGeometry> HtmlExtension::GetRequestedGeometry() const {
  const ExtensionRecord* record = IsDialog() ? m_context->Get<IAppServices>()->FindExtension(m_extensionId) : nullptr;
  return record ? record->requestedGeometry : std::nullopt;
}

bool HtmlExtension::CreateNativeWindow(const InitialGeometry& geometry, float scaleFactor) {
  // Not in the constructor: making it may call the host, which may call back, and its entry must be there by then.
  m_nativeWindow = window::CreateNativeWindow(m_context->Get<IApplicationCallbacks>(), m_data.windowType);
  if (!m_nativeWindow) {
    VCLog::Error("The native window is NULL");
    return false;
  }
  if (!m_nativeWindow->Create({m_extensionId, m_unloadPolicy.unloadOnClose, geometry.bounds, geometry.IsResizable()}))
    return false;
  m_nativeWindow->SetScaleFactor(scaleFactor);
  // A dialog that asked for a geometry stays where that puts it.
  if (IsDialog() && !GetRequestedGeometry()) m_nativeWindow->CenterWindow();
  m_nativeWindow->SetTitle(m_data.menuUTF8Name ? m_data.menuUTF8Name : "");
  if (const HWND frame = m_nativeWindow->GetHwnd()) {
    // The limits are for the content, while the window's own are for the whole frame, so the
    // borders are added. Without a frame there is nothing to limit.
    m_nativeWindow->SetMaximumSize(AddBorders(geometry.maximum, frame, scaleFactor));
    m_nativeWindow->SetMinimumSize(AddBorders(geometry.minimum, frame, scaleFactor));
  }
  return true;
}

bool HtmlExtension::LaunchEngineProcess(uint32_t backgroundColor) {
  PoolScope pool;
  const IVCString* commandLine = BuildEngineCommandLine(
      m_context, {m_data, m_engineId, m_nativeWindow->GetOwnerWindowClassName(), backgroundColor});
  // Create leaves the process suspended until Start, which gives time to map the panel in between.
  if (!commandLine || !m_engine.Create(commandLine)) return false;
  // Before the engine runs, so that neither its first call nor its early death finds the panel missing.
  MapPanel(m_engineId, *this, [this](DWORD processId) { return m_engine.Includes(processId); });
  m_engine.Start([this] { OnEngineExit(); });
  return true;
}

// On the watcher's thread. At termination the engines are told to end while their panels are still mapped.
void HtmlExtension::OnEngineExit() {
  if (g_isTerminating) return;
  const PanelVisit visit;
  // A panel that has left the map is not touched any further, and one that is closing needs no
  // second command.
  if (!visit.Contains(this) || IsClosing()) return;
  VCLog::Error("ZAVHtmlEngine exits, unload extension");
  // Set before the command is posted, so that a close request arriving in between is ignored by
  // OnCloseRequest.
  SetIsClosing(ClosingReason::kEngineEnded);
  // The unload destroys windows, which Windows allows only on the thread that made them, so it
  // cannot be done here.
  PostCommand(Make<CloseExtensionCommand>(this));
}

void HtmlExtension::InitContent() {
  if (IsGone()) return;
  if (!m_nativeWindow || !m_contentView) return VCLog::Error("The native window is NULL");
  const window::Size size = ComputeInitialGeometry(m_data, GetRequestedGeometry()).bounds.GetSize();
  if (m_data.windowType == VantrellWindowType_Embedded) m_contentView->MakeChild();

  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, InitContent begin.");
  // Each step reaches the host's windows, and the host may unload the panel from there.
  m_nativeWindow->SetContentWindow(GetContentView());
  // Checked anew before each step, since an unload from within the previous one resets the window.
  if (m_nativeWindow) m_nativeWindow->SetContentSize(size);
  if (m_nativeWindow && m_data.showWindowOnCreate) m_nativeWindow->Activate();
  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, InitContent end.");
}

float HtmlExtension::GetScaleFactor() const {
  // A factor below 1, such as 0 from a host that sets none, counts as invalid, and the screen's is
  // taken instead.
  if (const float hosts = m_context->Get<IEnvironment>()->GetScaleFactor(); hosts >= 1) return hosts;
  const float screens = GetScreenScaleFactor();
  VCLog::Info(
      "HtmlExtension::GetScaleFactor: The scale factor passed by host application is invalid. The scale factor "
      "calculated by ZAV is %f",
      screens);
  return screens;
}

void HtmlExtension::ResizeContent(unsigned width, unsigned height) {
  if (m_nativeWindow) m_nativeWindow->ResizeContent(window::TruncatedSize(width, height));
}

void HtmlExtension::SetWindowTitle(const std::string& title) {
  if (m_nativeWindow) m_nativeWindow->SetTitle(title);
}

void HtmlExtension::SetVerificationResult(bool isSigned, bool isCorloExtension) {
  try {
    // The page speaks for its engine, which may find fault with the package, but never vouches for more than the
    // library's own verification left on the record.
    const ExtensionRecord* record = m_context->Get<IAppServices>()->FindExtension(m_extensionId);
    if (!record) return;
    if ((isSigned && !record->isSigned) || (isCorloExtension && !record->isSignedByMaker))
      VCLog::Warn("HtmlExtension::SetVerificationResult: %s claims more than its verification found", m_extensionId);
    // Both must agree: a page that claims a signature the record lacks gets false, and so does one
    // that denies a signature the record has.
    isSigned = isSigned && record->isSigned;
    isCorloExtension = isCorloExtension && record->isSignedByMaker;
    commands::RunCommand<commands::CmdSetIsSignedImpl>(m_context, nullptr, VCString::FromUTF8(m_extensionId),
                                                       Bool::ValueOf(isSigned), Bool::ValueOf(isCorloExtension),
                                                       Bool::False());
    IApplicationCallbacks* host = m_context->Find<IApplicationCallbacks>();
    // The command has run by now, so a missing host costs only the notification. The exception
    // ends in the handler below, which logs it.
    ThrowUnless(host != nullptr, VantrellErrorCode_internalError, "appCallbacks is NULL");
    host->SetVerificationResult(m_extensionId.c_str(), isSigned);
  } catch (...) {
    VCLog::Error("HtmlExtension::SetVerificationResult: exception caught!");
  }
}

void HtmlExtension::SendToEngine(std::string_view id, std::string_view payload) const {
  SendCopyDataToEngine(*this, id, payload);
}

bool HtmlExtension::AddListener(ListenerKind kind, const std::string& type, const std::string& callbackId) {
  // Its listeners have been removed, and one added now would outlive it.
  if (IsGone()) return false;
  return AddPanelListener({this, callbackId, type, kind});
}

bool HtmlExtension::RemoveListener(ListenerKind kind, const std::string& type, const std::string& callbackId) {
  return RemovePanelListener({this, callbackId, type, kind});
}

void HtmlExtension::DispatchWindowVisibilityChanged(bool visible) {
  // The id is what Concerns in the engine texts compares, so the listeners of other panels drop
  // this event.
  const Event changed{event::kWindowVisibilityChangedEvent, VantrellEventScope_Application, "TOVI",
                      m_extensionId.c_str(), visible ? "true" : "false"};
  m_context->Get<IEventManager>()->DispatchEvent(&changed);
}

void HtmlExtension::OnCloseRequest(int closingReason) {
  if (IsClosing()) return;
  // The unload may let go of the last other reference, so the panel holds itself until the call is
  // over.
  const VCPtr<HtmlExtension> self = this;
  // Before the unload, which copies the reason to the record.
  SetIsClosing(static_cast<ClosingReason>(closingReason));
  RequestUnload();
}

int HtmlExtension::RequestUnload() {
  if (m_life >= PanelLife::kUnloaded) return VantrellErrorCode_extensionNotFound;
  return m_unloadPolicy.unloadExtension(m_extensionId.c_str());
}

int HtmlExtension::PrepareDeactivate() {
  const HWND engine = FindEngineMessageHwnd();
  if (!engine) {
    VCLog::Warn("HtmlExtension::PrepareDeactivate: engine message handle not found for %s!", m_extensionId);
    return VantrellErrorCode_unknown;
  }
  VCLog::Info("HtmlExtension::PrepareDeactivate: post WM_DESTROY to %s's engine...", m_extensionId);
  // Posted and not sent, so an engine that is busy does not hold up the caller.
  PostMessageW(engine, WM_DESTROY, 0, 0);
  return VantrellErrorCode_success;
}

int HtmlExtension::PrepareUnload() {
  // Gives up the windows and listeners even if scripts are still running. When the call is
  // repeated after a wait, nothing is given up twice.
  MoveTo(PanelLife::kUnloading);
  const int result = JSEvalScriptQueue::GetInstance().PrepareUnload(this);
  MoveTo(result == VantrellErrorCode_success ? PanelLife::kUnloaded : PanelLife::kWaitingForScripts);
  return result;
}

void HtmlExtension::CloseContentView(std::unique_ptr<window::ContentView> view) {
  view->Detach();
  // Needs the frame, which MoveTo destroys only after this function has returned.
  if (IsDialog()) SaveWindowGeometry();
  VCLog::Info("HtmlExtension::PrepareUnload: destroy content view window of %s, handle %d...", m_extensionId,
              HandleToLong(view->GetHwnd()));
  view.reset();

  const HWND engine = FindEngineMessageHwnd();
  if (!engine) return VCLog::Warn("HtmlExtension::PrepareUnload: engine message handle not found!");
  // At termination UnloadAllExtensions has the message posted through PrepareDeactivate, before
  // any panel is unloaded.
  if (g_isTerminating) return;
  VCLog::Info("HtmlExtension::PrepareUnload: post WM_DESTROY to engine...");
  PostMessageW(engine, WM_DESTROY, 0, 0);
}

void HtmlExtension::SaveWindowGeometry() {
  const HWND frame = m_nativeWindow->GetHwnd();
  if (!frame) return;
  const VantrellWindowGeometryEx geometry = GeometryToSave(frame, GetScaleFactor(), m_data);
  m_context->Get<IApplicationCallbacks>()->SaveWindowGeometry(m_extensionId.c_str(), &geometry);
}

}  // namespace tovi::services::ui::html
