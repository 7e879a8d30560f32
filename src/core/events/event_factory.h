#pragma once

#include "core/events/event.h"
#include "core/service/service.h"

namespace tovi::event {

// Frees a record made by NewEvent, with its texts.
void FreeEvent(Event* event);
using OwnedEvent = Owned<Event, FreeEvent>;

// An event of application scope, from no extension. The texts are copied, and null stays null.
OwnedEvent NewEvent(const char* type, const char* appId, const char* data);

// Makes the events that announce an extension, in the host's name. A null id throws VCNullPtr.
class IEventFactory : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdEventFactory;

  // `parameters` may be null.
  virtual OwnedEvent CreateExtensionLoadedEvent(const IVCString* extensionId, const IVCString* parameters) const = 0;
  virtual OwnedEvent CreateExtensionUnloadedEvent(const IVCString* extensionId, int closingType) const = 0;
};

// Its activation needs the host environment.
VCPtr<IEventFactory> CreateEventFactory();

}  // namespace tovi::event

namespace tovi {
using event::IEventFactory;
}
