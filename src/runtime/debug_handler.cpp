#include "runtime/debug_handler.h"

#include <optional>
#include <vector>

#include "commands/html/html_service.h"
#include "extension/manifest.h"
#include "extension/registry.h"
#include "foundation/io/path.h"
#include "foundation/xml/xpath.h"
#include "runtime/runtime.h"

namespace tovi::services::debug {
namespace {

using extension::IExtension;

// The last two are the chances to finish a stop that had to wait for a panel.
constexpr const char* kEvents[] = {event::kStartDebugEvent, event::kStopDebugEvent, event::kExtensionLoadedEvent,
                                   event::kExtensionUnloadedEvent};

// The strings are auto-released.
struct DebugEventData {
  const IVCString* appId = nullptr;
  std::vector<IVCString*> bundles;
  std::vector<IVCString*> startExtensionIds;
};

std::optional<DebugEventData> ParseDebugEventData(const char* text, bool isStart) {
  auto* document = New<xml::XPathEvaluator>(text);
  if (!document->IsValid()) {
    VCLog::Error("DebugHandler: Failde to parse event data <%s>", text);
    return std::nullopt;
  }
  DebugEventData data;
  data.appId = document->First(isStart ? "/startDebug/appId/text()" : "/stopDebug/appId/text()")->GetContent();
  for (xml::IXPathNode* bundle : document->Select("/startDebug/bundles/bundle")) {
    if (IVCString* path = bundle->GetAttribute("manifestLocation")->StringValue()) data.bundles.push_back(path);
  }
  for (xml::IXPathNode* id : document->Select("/startDebug/startExtensionIds/id"))
    data.startExtensionIds.push_back(id->GetContent());
  return data;
}

class DebugHandler final : public IDebugHandler {
 public:
  void Activate(IServiceContext* context) override {
    m_context = context;
    for (const char* type : kEvents) context->Get<IEventManager>()->AddEventListener(type, OnDebugEvent, this);
  }

  void Deactivate(IServiceContext* context) override {
    for (const char* type : kEvents) context->Get<IEventManager>()->RemoveEventListener(type, OnDebugEvent, this);
    m_context.Reset();
  }

 private:
  static void OnDebugEvent(const Event* event, void* context) {
    // Held, so that the services stay when the host terminates the library from inside a callback.
    const VCPtr<IVantrell> runtime = internal::CurrentRuntime();
    const PoolScope pool;
    auto* self = static_cast<DebugHandler*>(context);
    if (self->m_isStopping) self->StopDebugSession(*runtime);

    const std::string_view type = event->type;
    const bool isStart = type == event::kStartDebugEvent;
    if (!isStart && type != event::kStopDebugEvent) return;
    const std::optional<DebugEventData> data = ParseDebugEventData(event->data, isStart);
    if (!data || !runtime->GetEnvironment()->GetAppId()->Equals(data->appId)) return;

    if (isStart) {
      self->StartDebug(*runtime, *data);
    } else {
      self->StopDebugSession(*runtime);
    }
  }

  void StartDebug(IVantrell& runtime, const DebugEventData& data) {
    if (!SessionExtensions().empty()) return VCLog::Error("DebugHandler: Debug Session already running.");
    try {
      for (IVCString* path : data.bundles) {
        for (IExtension* extension : Each<IExtension>(LoadDebugManifest(path))) AddExtension(extension);
      }
      for (const IVCString* id : data.startExtensionIds)
        runtime.GetStageManagerController()->LoadExtension(id, VCString::Empty());
    } catch (...) {
      StopDebugSession(runtime);
      throw;
    }
  }

  void StopDebugSession(IVantrell& runtime) {
    m_isStopping = false;
    const IAppServices& app = *runtime.GetAppServices();
    const IHtmlService& pages = *m_context->Get<IHtmlService>();
    const std::vector<std::string> ids = SessionExtensions();
    for (const std::string& id : ids) {
      const ExtensionRecord* record = app.FindExtension(id);
      // One that cannot be unloaded must not keep the session from ending.
      if (record && record->loaded) Guarded("DebugHandler::StopDebugSession", [&] { runtime.UnloadExtension(id); });
    }
    for (const std::string& id : ids) {
      // A panel that is still opening, or waits for its scripts, goes on using its record.
      if (pages.HasPanel(id)) {
        m_isStopping = true;
      } else if (app.FindExtension(id)) {
        m_context->Get<IExtensionRegistry>()->RemoveExtension(VCString::FromUTF8(id));
      }
    }
    runtime.GetStageManagerController()->PostCleanup();
  }

  IVCList* LoadDebugManifest(IVCString* path) const {
    if (!VCPath::Exists(path)) {
      VCLog::Warn("DebugHandler: Extension Manifest not found <%@>", path);
      return List::Of({});
    }
    const extension::IExtensionManifest* manifest = extension::LoadExtensionManifest(m_context, path);
    if (!manifest->IsValid()) VCLog::Warn("DebugHandler: Invalid Extension Manifest <%@>", path);
    return manifest->GetExtensions();
  }

  void AddExtension(IExtension* extension) const {
    IExtensionRegistry* registry = m_context->Get<IExtensionRegistry>();
    registry->AddExtension(extension);
    if (ExtensionRecord* record = m_context->Get<IAppServices>()->FindExtension(extension->GetId())) {
      record->debugLoaded = true;
    } else {
      // The host has refused it. No stop would find it, and its id would block every later session.
      registry->RemoveExtension(extension->GetId());
    }
  }

  std::vector<std::string> SessionExtensions() const {
    const IAppServices& app = *m_context->Get<IAppServices>();
    std::vector<std::string> ids;
    for (int index = 0; index < app.GetExtensionCount(); ++index) {
      if (const ExtensionRecord* record = app.GetExtensionAt(index); record->debugLoaded) ids.push_back(record->id);
    }
    return ids;
  }

  VCPtr<IServiceContext> m_context;
  bool m_isStopping = false;
};

}  // namespace

VCPtr<IDebugHandler> CreateDebugHandler() { return Make<DebugHandler>(); }

}  // namespace tovi::services::debug
