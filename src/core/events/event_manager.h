#pragma once

#include <string_view>

#include "core/events/event.h"
#include "core/service/service.h"

namespace tovi::event {

// Broadcasts events between the host, the extensions and the library. A null type, listener or event throws
// std::invalid_argument. [UI thread, but for DispatchEvent]
class IEventManager : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdEventManager;

  // Listeners for all events are called first, and each kind in the order of adding. A pair that is added twice is
  // called twice. One that throws ends the delivery of that event.
  virtual void AddEventListener(const char* type, EventListenerCallback callback, void* context) = 0;
  virtual void AddEventListenerForAllEvents(EventListenerCallback callback, void* context) = 0;
  // These remove every registration of the pair. An event that is being delivered STILL reaches it, so a context that
  // another listener can free must not be dereferenced unchecked. Only deactivation ends a delivery early.
  virtual void RemoveEventListener(const char* type, EventListenerCallback callback, void* context) = 0;
  virtual void RemoveEventListenerForAllEvents(EventListenerCallback callback, void* context) = 0;

  // Queues a copy, whose null texts are empty, for the UI thread. An event of global scope is ignored. False when the
  // task queue refused it. [any thread that holds a reference, also during and after deactivation]
  virtual bool DispatchEvent(const Event* event) = 0;
  bool DispatchEvent(const Event& event) { return DispatchEvent(&event); }
  // The same for a page's or a movie's event, which waits within the share of `senderId`: a count of events and a
  // number of bytes (request_limits.h). Past either it is refused, false, and logged once for each run of refusals.
  // Each sender's share is kept while the manager lives, so the caller names a bounded set of senders.
  virtual bool DispatchEventFrom(std::string_view senderId, const Event& event) = 0;
};

// Its activation needs the task queue.
VCPtr<IEventManager> CreateEventManager();

// The number of the delivery of an event to its listeners that is under way, each delivery's own, or 0 between them. A
// listener can tell one event from the next by it. [UI thread]
uint64_t CurrentDelivery();

}  // namespace tovi::event

namespace tovi {
using event::IEventManager;
}
