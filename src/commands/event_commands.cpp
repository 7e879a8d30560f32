#include "commands/event_commands.h"

namespace tovi::commands {
namespace {

VantrellEventScope ScopeOf(const IVCString* name) {
  try {
    return event::EventScopeFromName(name->UTF8CString());
  } catch (const event::EventScopeException&) {
    ThrowInvalidParam("Passed in event scope is unknown.");
  }
}

}  // namespace

CmdDispatchEventImpl::CmdDispatchEventImpl(IServiceContext* context, const IVCString* senderId, const IVCString* type,
                                           const IVCString* scope, const IVCString* appId, const IVCString* extensionId,
                                           const IVCString* data) {
  RequireContext(context);
  if (senderId && context->Get<IAppServices>()->FindExtension(senderId)) m_senderId = senderId->ToUTF8();
  m_type = RequireText(type, "CmdDispatchEventImpl, type not specified");
  m_scope = RequireText(scope, "CmdDispatchEventImpl, scope not specified");
  m_appId = RequireText(appId, "CmdDispatchEventImpl, appID not specified");
  m_extensionId = RequireText(extensionId, "CmdDispatchEventImpl, extensionID not specified");
  m_data = CopyText(data);
  m_eventManager = context->Get<IEventManager>();
}

int CmdDispatchEventImpl::Execute() {
  if (event::IsReservedEvent(m_type->UTF8CString())) {
    VCLog::Warn("CmdDispatchEventImpl: refused an event of type %@, which only the host or the library dispatches",
                m_type.get());
    ThrowInvalidParam("CmdDispatchEventImpl, type is reserved");
  }
  const bool taken =
      m_eventManager->DispatchEventFrom(m_senderId, Event{.type = m_type->UTF8CString(),
                                                          .scope = ScopeOf(m_scope),
                                                          .appId = m_appId->UTF8CString(),
                                                          .extensionId = m_extensionId->UTF8CString(),
                                                          .data = m_data ? m_data->UTF8CString() : nullptr});
  return taken ? VantrellErrorCode_success : VantrellErrorCode_internalError;
}

CmdCheckStartOnEventImpl::CmdCheckStartOnEventImpl(IServiceContext* context, const IVCString* extensionId) {
  RequireContext(context, "CmdCheckStartOnEvent: Context not set");
  m_extensionId = RequireText(extensionId, "CmdCheckStartOnEvent: extensionID not set");
  m_loadService = context->Get<vantrell::application::IExtensionLoadService>();
}

int CmdCheckStartOnEventImpl::Execute() {
  m_events = m_loadService->TakeUndispatchedEvents(m_extensionId);
  return VantrellErrorCode_success;
}

}  // namespace tovi::commands
