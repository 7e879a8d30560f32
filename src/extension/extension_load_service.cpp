#include "extension/extension_load_service.h"

#include "core/events/event_manager.h"
#include "core/host/app_services.h"
#include "core/host/c_text.h"
#include "extension/registry.h"

namespace tovi::vantrell::application {
namespace {

void AppendUnder(IVCMutableMap* lists, IVCString* key, IVCType* object) {
  if (!lists->Get(key)) lists->Add(key, MutableList::New());
  Cast<IVCMutableList>(lists->Get(key))->Add(object);
}

class StartOnEventHandler final : public extension::IExtensionRegistryVisitor {
 public:
  StartOnEventHandler(IEventManager* events, IAppServices* appServices, LoadFunction load)
      : m_events(events), m_appServices(appServices), m_load(load) {
    m_events->AddEventListenerForAllEvents(EventCallback, this);
  }
  ~StartOnEventHandler() override { m_events->RemoveEventListenerForAllEvents(EventCallback, this); }

  void Visit(extension::IExtension* extension) override {
    for (IVCString* type : Each<IVCString>(extension->GetStartOnEvents()))
      AppendUnder(m_idsByEventType, type, extension->GetId());
  }

  IVCList* TakeUndispatchedEvents(const IVCString* id) {
    const auto* queued = As<IVCList>(m_eventsById->Get(id));
    IVCList* events = queued ? List::NewWithCollection(queued) : List::Of({});
    m_eventsById->Remove(id);
    return events;
  }

 private:
  static void EventCallback(const Event* event, void* context) {
    // Loading calls the host, which may terminate the library from there.
    const VCPtr self = static_cast<StartOnEventHandler*>(context);
    self->OnEvent(*event);
  }

  void OnEvent(const Event& event) {
    if (m_idsByEventType->Count() == 0) return;
    const auto* ids = As<IVCList>(m_idsByEventType->Get(VCString::FromUTF8(event.type)));
    if (!ids) return;
    for (IVCString* id : Each<IVCString>(ids)) {
      const ExtensionRecord* record = m_appServices->FindExtension(id);
      if (!record || record->loaded) continue;
      VCLog::Info("Starting extension '%s' on event '%s'", id->UTF8CString(), event.type);
      m_load(id->UTF8CString());
      QueueUndispatchedEvent(id, event);
    }
  }

  void QueueUndispatchedEvent(IVCString* id, const Event& event) {
    AppendUnder(m_eventsById, id, UndispatchedEvent::Create(event));
  }

  const VCPtr<IEventManager> m_events;
  const VCPtr<IAppServices> m_appServices;
  const LoadFunction m_load;
  const VCPtr<IVCMutableMap> m_idsByEventType = MutableMap::NewRef();
  const VCPtr<IVCMutableMap> m_eventsById = MutableMap::NewRef();
};

class ExtensionLoadService final : public IExtensionLoadService {
 public:
  explicit ExtensionLoadService(LoadFunction load) : m_load(load) {}

  void Activate(IServiceContext* context) override {
    VCLog::Info("ExtensionLoadService activated");
    IExtensionRegistry* registry = context->Get<IExtensionRegistry>();
    m_handler = Make<StartOnEventHandler>(context->Get<IEventManager>(), context->Get<IAppServices>(), m_load);
    registry->Accept(m_handler);
  }

  IVCList* TakeUndispatchedEvents(const IVCString* extensionId) override {
    return m_handler->TakeUndispatchedEvents(extensionId);
  }

 private:
  const LoadFunction m_load;
  VCPtr<StartOnEventHandler> m_handler;
};

}  // namespace

UndispatchedEvent::UndispatchedEvent(const VantrellEvent& event)
    : type(StringOrNull(event.type)),
      scope(event.scope),
      appId(StringOrNull(event.appId)),
      extensionId(StringOrNull(event.extensionId)),
      data(StringOrNull(event.data)) {}

VantrellEvent UndispatchedEvent::ToEvent() const {
  const auto utf8 = [](const IVCString* text) { return text ? text->UTF8CString() : ""; };
  return {utf8(type), static_cast<VantrellEventScope>(scope), utf8(appId), utf8(extensionId), utf8(data)};
}

VCPtr<IExtensionLoadService> CreateExtensionLoadService(LoadFunction load) { return Make<ExtensionLoadService>(load); }

}  // namespace tovi::vantrell::application
