#include "commands/messaging_commands.h"

namespace tovi::commands {
namespace {

IBorvixService* MessagingService(IServiceContext* context) {
  RequireContext(context);
  return context->Get<IBorvixService>();
}

int CodeOf(bool answer) { return answer ? VantrellErrorCode_success : VantrellErrorCode_internalError; }

std::string PayloadOf(const std::string& data) {
  constexpr std::string_view kStartTag = "<payload>";
  const size_t startTag = data.find(kStartTag), end = data.find("</payload>");
  if (startTag == data.npos || end == data.npos || end < startTag) return {};
  const size_t start = startTag + kStartTag.size();
  return data.substr(start, end - start);
}

}  // namespace

CmdBorvixAddMessageListenerImpl::CmdBorvixAddMessageListenerImpl(IServiceContext* context, const IVCString* type,
                                                                 services::borvix::MessageListenerCallback listener,
                                                                 void* token)
    : m_type(RequireText(type, "CmdBorvixAddMessageListenerImpl, type not specified")->ToUTF8()),
      m_listener(listener),
      m_token(token),
      m_service(MessagingService(context)) {}

int CmdBorvixAddMessageListenerImpl::Execute() {
  return CodeOf(m_service->AddMessageListener(m_type.c_str(), m_listener, m_token));
}

CmdBorvixRemoveMessageListenerImpl::CmdBorvixRemoveMessageListenerImpl(
    IServiceContext* context, const IVCString* type, services::borvix::MessageListenerCallback listener, void* token)
    : m_type(RequireText(type, "CmdBorvixRemoveMessageListenerImpl, type not specified")->ToUTF8()),
      m_listener(listener),
      m_token(token),
      m_service(MessagingService(context)) {}

int CmdBorvixRemoveMessageListenerImpl::Execute() {
  return CodeOf(m_service->RemoveMessageListener(m_type.c_str(), m_listener, m_token));
}

CmdBorvixDispatchMessageImpl::CmdBorvixDispatchMessageImpl(IServiceContext* context, const IVCString* type,
                                                           const IVCString* data)
    : m_type(RequireText(type, "CmdBorvixDispatchMessageImpl, type not specified")->ToUTF8()),
      m_data(Require(data, "CmdBorvixDispatchMessageImpl, data not specified")->ToUTF8()),
      m_service(MessagingService(context)) {}

int CmdBorvixDispatchMessageImpl::Execute() {
  return CodeOf(m_service->DispatchMessage({.type = m_type, .payload = PayloadOf(m_data)}, true));
}

CmdBorvixGetAppPathImpl::CmdBorvixGetAppPathImpl(IServiceContext* context, const IVCString* targetSpecifier)
    : m_targetSpecifier(
          RequireText(targetSpecifier, "CmdBorvixGetAppPathImpl, targetSpecifier not specified")->ToUTF8()),
      m_service(MessagingService(context)) {}

int CmdBorvixGetAppPathImpl::Execute() {
  m_path = m_service->GetAppPath(m_targetSpecifier);
  return VantrellErrorCode_success;
}

CmdBorvixGetTargetSpecifiersImpl::CmdBorvixGetTargetSpecifiersImpl(IServiceContext* context)
    : m_service(Require(context, "CmdBorvixGetTargetSpecifiersImpl, context not set")->Get<IBorvixService>()) {}

int CmdBorvixGetTargetSpecifiersImpl::Execute() {
  for (const std::string& specifier : m_service->GetTargetSpecifiers())
    m_specifiers->Add(VCString::FromUTF8(specifier));
  return VantrellErrorCode_success;
}

CmdBorvixIsAppInstalledImpl::CmdBorvixIsAppInstalledImpl(IServiceContext* context, const IVCString* targetSpecifier)
    : m_targetSpecifier(
          RequireText(targetSpecifier, "CmdBorvixIsAppInstalledImpl, targetSpecifier not specified")->ToUTF8()),
      m_service(MessagingService(context)) {}

int CmdBorvixIsAppInstalledImpl::Execute() { return CodeOf(m_service->IsAppInstalled(m_targetSpecifier)); }

CmdBorvixIsAppRunningImpl::CmdBorvixIsAppRunningImpl(IServiceContext* context, const IVCString* targetSpecifier)
    : m_targetSpecifier(
          RequireText(targetSpecifier, "CmdBorvixIsAppRunningImpl, targetSpecifier not specified")->ToUTF8()),
      m_service(MessagingService(context)) {}

int CmdBorvixIsAppRunningImpl::Execute() { return CodeOf(m_service->IsAppRunning(m_targetSpecifier)); }

CmdBorvixLaunchAppImpl::CmdBorvixLaunchAppImpl(IServiceContext* context, const IVCString* targetSpecifier,
                                               const IVCString* focus, const IVCString* commandLine)
    : m_targetSpecifier(
          RequireText(targetSpecifier, "CmdBorvixLaunchAppImpl, targetSpecifier not specified")->ToUTF8()),
      m_focus(RequireText(focus, "CmdBorvixLaunchAppImpl, focus not specified")->Equals("true"_s)),
      m_commandLine(Require(commandLine, "CmdBorvixLaunchAppImpl, cmdLine not specified")->ToUTF8()),
      m_service(MessagingService(context)) {}

int CmdBorvixLaunchAppImpl::Execute() {
  return CodeOf(m_service->LaunchApp(m_targetSpecifier, m_focus, m_commandLine));
}

}  // namespace tovi::commands
