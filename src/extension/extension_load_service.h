#pragma once

#include "core/service/service.h"
#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi::vantrell::application {

// A copy of an event that started an extension. A text that the event lacked is null.
class UndispatchedEvent final : public IVCType {
 public:
  // Auto-released.
  static UndispatchedEvent* Create(const VantrellEvent& event) { return New<UndispatchedEvent>(event); }

  explicit UndispatchedEvent(const VantrellEvent& event);

  // Its texts are never null, and last until the pool ends.
  VantrellEvent ToEvent() const;

  const VCPtr<IVCString> type;
  const int scope;
  const VCPtr<IVCString> appId;
  const VCPtr<IVCString> extensionId;
  const VCPtr<IVCString> data;
};

// Loads an extension when one of its start-on events is delivered, and keeps that event for it, since it was not yet
// there to listen: only when the load started, and only the newest few (request_limits.h) until the extension takes
// them. A load that fails its signature check is not tried again on an event until the extension's folder changes.
// Only the extensions that are registered at activation are started. [UI thread]
class IExtensionLoadService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdExtensionLoadService;

  // Hands over the extension's UndispatchedEvent objects, oldest first, as an auto-released list.
  virtual IVCList* TakeUndispatchedEvents(const IVCString* extensionId) = 0;
};

using LoadFunction = int (*)(const char* extensionId);

// Its activation needs the registry, the event manager and AppServices. The runtime passes VantrellLoadExtension, so
// that a start on an event is the same as one by the host.
VCPtr<IExtensionLoadService> CreateExtensionLoadService(LoadFunction load);

}  // namespace tovi::vantrell::application
