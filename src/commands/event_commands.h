// Sending an event, and fetching the events that an extension was started by.
#pragma once

#include "commands/command.h"
#include "core/events/event_manager.h"
#include "extension/extension_load_service.h"

namespace tovi::commands {

class CmdDispatchEvent : public CmdExtensionCall {};

// A page's or a movie's event. It fails with invalidParam for a reserved type (event.h), and with internalError when
// the event cannot wait for the UI thread, as when its sender's share is full (IEventManager::DispatchEventFrom);
// otherwise it succeeds whatever becomes of the event.
class CmdDispatchEventImpl final : public CmdDispatchEvent {
 public:
  // `senderId` is the calling extension; any name that is not a registered extension's shares one share with the
  // others. `scope` is "GLOBAL" or "APPLICATION". Only `data` may be null or empty.
  CmdDispatchEventImpl(IServiceContext* context, const IVCString* senderId, const IVCString* type,
                       const IVCString* scope, const IVCString* appId, const IVCString* extensionId,
                       const IVCString* data);
  int Execute() override;

 private:
  std::string m_senderId;
  VCPtr<IVCString> m_type, m_scope, m_appId, m_extensionId, m_data;
  VCPtr<IEventManager> m_eventManager;
};

class CmdCheckStartOnEvent : public CmdExtensionCall {
 public:
  // Of UndispatchedEvent. Each event is handed out once.
  IVCList* GetResult() const { return m_events; }

 protected:
  VCPtr<IVCList> m_events;
};

class CmdCheckStartOnEventImpl final : public CmdCheckStartOnEvent {
 public:
  CmdCheckStartOnEventImpl(IServiceContext* context, const IVCString* extensionId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId;
  VCPtr<vantrell::application::IExtensionLoadService> m_loadService;
};

}  // namespace tovi::commands
