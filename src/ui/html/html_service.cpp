/*
 * Keeps the open panels by extension id and loads, shows again and unloads them. A load verifies
 * the extension, enters the panel in the map and only then prepares it, because the host may call
 * back at any step and must find the entry. For the same reason entries are looked up again after
 * such calls, and panels are held by a reference of the caller's own. Deactivate unloads
 * everything and then disposes of what requests still hold.
 */
#include <algorithm>
#include <map>

#include "commands/extension_commands.h"
#include "commands/html/eval_script_queue.h"
#include "commands/record_walks.h"
#include "core/host/app_services.h"
#include "core/host/refusal_log.h"
#include "core/host/request_limits.h"
#include "signing/verification_service.h"
#include "ui/html/html_panel.h"
#include "ui/html/services.h"
#include "ui/rpc/identity_thread.h"
#include "ui/rpc/rpc_server.h"

namespace tovi::services::ui {
namespace html {
namespace {

// The skin's walk down to the one colour that the engine takes: a gradient gives its first stop.
struct EngineColor {
  using Value = VantrellRGBColor;
  Value RGBColor(const VantrellRGBColor& color) const { return color; }
  Value Stop(const VantrellGradientStop&, Value color) const { return color; }
  // The stops arrive already reduced to colours. A gradient without any gives the zero colour, as
  // a missing colour does below.
  Value Gradient(const VantrellGradient&, const std::vector<Value>& stops) const {
    return stops.empty() ? Value{} : stops.front();
  }
  Value Color(const VantrellUIColor&, const std::optional<Value>& value) const { return value.value_or(Value{}); }
};

class HtmlService final : public IHtmlService {
 public:
  explicit HtmlService(const UnloadPolicy& policy) : m_unloadPolicy(policy) {}

  // Has to come before any load, which takes its services from this context.
  void Activate(IServiceContext* context) override { m_context = context; }
  void Deactivate(IServiceContext*) override;
  int LoadExtension(VantrellExtensionData* data) override;
  int LoadExtensionOnRequest(VantrellExtensionData* data, const std::string& requesterId) override;
  int UnloadExtension(const std::string& extensionId) override;
  bool HasPanel(const std::string& extensionId) const override { return m_panels.contains(extensionId); }
  void UnloadAllExtensions() override;

 private:
  struct Entry {
    // Keeps the record alive as long as its entry, since the panel writes its closing reason there
    // when it is unloaded. Declared before the panel, it is also released after it.
    std::shared_ptr<const ExtensionRecord> record;
    VCPtr<HtmlExtension> panel;
    bool isOnRequest = false;  // Opened at another extension's request.

    // Loading and unloading call the host, which may call back meanwhile.
    bool IsInCall() const {
      const PanelLife life = panel->GetLife();
      return life == PanelLife::kLoading || life == PanelLife::kUnloading;
    }
  };

  static int ShowAgain(const Entry& entry, const std::string& extensionId);
  int Verify(const ExtensionRecord& record);
  int Open(const ExtensionRecord& record, VantrellExtensionData& data);
  VantrellRGBColor GetBackgroundColor() const;
  void SetExtensionLoaded(const std::string& extensionId, bool loaded);

  const UnloadPolicy m_unloadPolicy;
  // Has an entry from just before PrepareLoad until the unload is complete, so a panel that waits
  // for its scripts still counts as open.
  std::map<std::string, Entry> m_panels;
  RefusalLog m_refusedRequests;
  VCPtr<IServiceContext> m_context;
};

void HtmlService::Deactivate(IServiceContext*) {
  // Takes care of the panels in the map. Those in the middle of a call, or held by a request after
  // their unload, remain for the loop below.
  UnloadAllExtensions();
  // Held until the calls under way have ended, so that none of those is the last to let a panel go.
  const std::vector<VCPtr<HtmlExtension>> remaining = HtmlExtension::GetAllPanels();
  // Ends the requests that wait at the panels' windows before the server that carries them is
  // stopped.
  for (const auto& panel : remaining) panel->Dispose();
  m_context.Reset();
  StopEngineRpcServer();
}

int HtmlService::LoadExtension(VantrellExtensionData* data) {
  // Copied, since callbacks during the load may release what `data` points to.
  const std::string id = data->extensionUTF8Id;
  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, LoadExtension %s begin.", id);

  int result;
  if (const auto found = m_panels.find(id); found != m_panels.end()) {
    // A loaded panel of this type is left as it is, and its window is not activated.
    if (found->second.panel->GetLife() == PanelLife::kLoaded && data->windowType == VantrellWindowType_Custom)
      return VantrellErrorCode_success;
    result = ShowAgain(found->second, id);
  } else if (const ExtensionRecord* record = m_context->Get<IAppServices>()->FindExtension(id)) {
    // Done before a panel is made, so a refusal leaves nothing to clean up.
    if (const int refusal = Verify(*record)) return refusal;
    result = Open(*record, *data);
  } else {
    VCLog::Error("Unable to find extension %s", id);
    result = VantrellErrorCode_extensionNotFound;
  }

  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, LoadExtension %s end.", id);
  return result;
}

int HtmlService::LoadExtensionOnRequest(VantrellExtensionData* data, const std::string& requesterId) {
  const std::string id = data->extensionUTF8Id;
  // A panel that is already open takes no further place, so the limit does not apply to it.
  if (m_panels.contains(id)) return LoadExtension(data);

  const auto opened = std::ranges::count_if(m_panels, [](const auto& item) { return item.second.isOnRequest; });
  // Only panels opened in this way are counted, not those that the host loaded. The request is
  // refused once the count has reached the limit, so it is never exceeded here.
  if (static_cast<size_t>(opened) >= limits::kPanelsOpenedOnRequest) {
    m_refusedRequests.Refuse(
        "Extensions have %d panels open at their requests, as many as they may; %s may not open %s", opened,
        requesterId, id);
    return VantrellErrorCode_needToClosePreviousHtmlPanels;
  }
  m_refusedRequests.EndRun();
  const int result = LoadExtension(data);
  // Looked up again because a failed load leaves no entry to mark.
  if (const auto entry = m_panels.find(id); entry != m_panels.end()) entry->second.isOnRequest = true;
  return result;
}

int HtmlService::ShowAgain(const Entry& entry, const std::string& extensionId) {
  // The entry's panel, which the host may unload meanwhile.
  const VCPtr<HtmlExtension> panel = entry.panel;
  // The host asked again from within a callback of the load, which goes on and shows the panel
  // itself.
  if (panel->GetLife() == PanelLife::kLoading) return VantrellErrorCode_success;
  // The panel is on its way out, and a new one cannot take its place before its entry is gone.
  if (panel->GetLife() != PanelLife::kLoaded) return VantrellErrorCode_needToWaitFinishExecutingEvalScript;
  VCLog::Info("Extension %s already loaded, activating it...", extensionId);
  if (window::INativeWindow* window = panel->GetNativeWindow()) window->Activate();
  return VantrellErrorCode_success;
}

int HtmlService::Verify(const ExtensionRecord& record) {
  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, Verify signature begin.");
  const int result = m_context->Get<IVerificationService>()->VerifyExtension(&record, nullptr, Bool::False());
  VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, Verify signature end.");
  if (result != VantrellErrorCode_success) VCLog::Error("Signature verification failed for extension %s", record.id);
  return result;
}

int HtmlService::Open(const ExtensionRecord& record, VantrellExtensionData& data) {
  const std::string id = data.extensionUTF8Id;
  VCPtr<HtmlExtension> panel;
  // Stands if an exception ends the guarded steps early, so that is treated as a failed load.
  int result = VantrellErrorCode_internalError;
  Guarded("HtmlService::LoadExtension", [&] {
    const VantrellRGBColor color = GetBackgroundColor();
    panel = CreateHtmlExtension(data, m_unloadPolicy, m_context);
    // The extension is not marked as loaded until PrepareLoad has succeeded, although its entry
    // exists from here on.
    m_panels.emplace(id, Entry{record.shared_from_this(), panel});
    VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, PrepareLoad begin.");
    result = panel->PrepareLoad(color.red, color.green, color.blue, color.alpha);
    VCLog::Info("TEST-LOADEXTENSION-PERFORMANCE, VANTRELL, PrepareLoad end.");
  });

  // The entry is gone when the host has terminated the library from a callback.
  const auto entry = m_panels.find(id);
  if (entry == m_panels.end()) result = VantrellErrorCode_internalError;
  if (result == VantrellErrorCode_success) {
    SetExtensionLoaded(id, true);
  } else {
    // Disposed explicitly, because a request may still hold the panel and would otherwise keep its
    // engine running.
    if (panel) panel->Dispose();
    m_panels.erase(id);
  }
  return result;
}

VantrellRGBColor HtmlService::GetBackgroundColor() const {
  const VantrellSkinInfo* skin = m_context->Get<IAppServices>()->GetSkinInfo();
  // Without a skin or a background in it, all components are zero.
  if (!skin || !skin->panelBackgroundColor) return {};

  EngineColor form;
  const VantrellRGBColor color = *commands::WalkColor(form, skin->panelBackgroundColor);
  VCLog::Info("RED %f, GREEN %f, BLUE %f, ALPHA %f", color.red, color.green, color.blue, color.alpha);
  return color;
}

int HtmlService::UnloadExtension(const std::string& extensionId) {
  auto entry = m_panels.find(extensionId);
  if (entry == m_panels.end() || entry->second.IsInCall()) {
    VCLog::Error("Failed to unload extension %s as it is not loaded", extensionId);
    return VantrellErrorCode_extensionNotFound;
  }

  // Keeps the panel alive until the end, even if a callback empties the map.
  const VCPtr<HtmlExtension> panel = entry->second.panel;
  // Starts as success, so a panel whose unload throws is still removed and does not stay open for
  // good.
  int result = VantrellErrorCode_success;
  Guarded("HtmlExtension::PrepareUnload", [&] { result = panel->PrepareUnload(); });

  // The old iterator may be invalid by now. If the entry is gone, the whole map was unloaded
  // meanwhile and nothing is left to do.
  entry = m_panels.find(extensionId);
  if (entry == m_panels.end()) return VantrellErrorCode_success;
  // The entry stays and the extension still counts as loaded; a later call finishes the unload.
  if (result == VantrellErrorCode_needToWaitFinishExecutingEvalScript) return result;
  m_panels.erase(entry);
  SetExtensionLoaded(extensionId, false);
  return VantrellErrorCode_success;
}

void HtmlService::UnloadAllExtensions() {
  // Emptied before the host is called, so callbacks find no panel to unload and cannot disturb the
  // loops below.
  auto panels = std::exchange(m_panels, {});
  // Only the entries are dropped here. The load or unload under way has its own reference and,
  // finding its entry missing, ends accordingly.
  std::erase_if(panels, [](const auto& item) { return item.second.IsInCall(); });

  // Every engine is told before the first panel is unloaded, so they can wind down side by side.
  for (const auto& [id, entry] : panels) {
    if (entry.panel->PrepareDeactivate() != VantrellErrorCode_success)
      VCLog::Warn("HtmlService::UnloadAllExtensions(): PrepareDeactivate() failed for extension %s!", id);
  }
  for (const auto& [id, entry] : panels) {
    if (entry.panel->PrepareUnload() == VantrellErrorCode_success) continue;
    VCLog::Warn(
        "HtmlService::UnloadAllExtensions(): PrepareUnload() needs to wait for eval script completion for extension "
        "%s!",
        id);
    // The entries are already out of the map, so no later call would finish the wait; the
    // remaining scripts are discarded instead.
    JSEvalScriptQueue::GetInstance().RemoveCommandsOfExtension(entry.panel);
  }
  // Here and not only at deactivation, which the identity service has behind it by then.
  StopOlkCallThread();
}

void HtmlService::SetExtensionLoaded(const std::string& extensionId, bool loaded) {
  PoolScope pool;
  commands::RunCommand<commands::CmdSetIsLoadedImpl>(m_context, "DUMMY"_s, VCString::FromUTF8(extensionId),
                                                     Bool::ValueOf(loaded));
}

}  // namespace
}  // namespace html

VCPtr<IHtmlService> CreateHtmlService(const UnloadPolicy& policy) { return Make<html::HtmlService>(policy); }

}  // namespace tovi::services::ui
