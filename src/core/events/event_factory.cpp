#include "core/events/event_factory.h"

#include "core/host/c_text.h"
#include "core/host/environment.h"
#include "foundation/xml/escape.h"

namespace tovi::event {
namespace {

class EventFactory final : public IEventFactory {
 public:
  void Activate(IServiceContext* context) override { m_appName = context->Get<IEnvironment>()->GetAppName()->ToUTF8(); }

  OwnedEvent CreateExtensionLoadedEvent(const IVCString* extensionId, const IVCString* parameters) const override {
    const IVCString* data = VCString::Format(
        "<ExtensionLoadedEvent><Id>%@</Id><Params>%@</Params></ExtensionLoadedEvent>",
        VCString::EscapeXML(NotNull(extensionId)), parameters ? VCString::EscapeXML(parameters) : VCString::Empty());
    return NewEvent(kExtensionLoadedEvent, m_appName.c_str(), data->UTF8CString());
  }

  OwnedEvent CreateExtensionUnloadedEvent(const IVCString* extensionId, int closingType) const override {
    const IVCString* data =
        VCString::Format("<ExtensionUnloadedEvent><Id>%@</Id><ClosingType>%d</ClosingType></ExtensionUnloadedEvent>",
                         VCString::EscapeXML(NotNull(extensionId)), closingType);
    VCLog::LogObject(LogLevel::kInfo, data);
    return NewEvent(kExtensionUnloadedEvent, m_appName.c_str(), data->UTF8CString());
  }

 private:
  std::string m_appName;
};

}  // namespace

void FreeEvent(Event* event) {
  if (!event) return;
  for (const char* text : {event->type, event->appId, event->extensionId, event->data}) delete[] text;
  delete event;
}

OwnedEvent NewEvent(const char* type, const char* appId, const char* data) {
  OwnedEvent event(new Event{});
  event->type = NewTextOrNull(type);
  event->scope = VantrellEventScope_Application;
  event->appId = NewTextOrNull(appId);
  event->data = NewTextOrNull(data);
  return event;
}

VCPtr<IEventFactory> CreateEventFactory() { return Make<EventFactory>(); }

}  // namespace tovi::event
