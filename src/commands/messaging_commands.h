// An HTML panel's messages to and questions about other applications. A "no" of the messaging service is the code
// VantrellErrorCode_internalError. Only the two listener commands need the UI thread.
#pragma once

#include <string>

#include "commands/command.h"
#include "services/messaging/messaging_service.h"

namespace tovi::commands {

class CmdBorvixAddMessageListener : public CmdExtensionCall {};
class CmdBorvixRemoveMessageListener : public CmdExtensionCall {};
class CmdBorvixDispatchMessage : public CmdExtensionCall {};
class CmdBorvixIsAppInstalled : public CmdExtensionCall {};
class CmdBorvixIsAppRunning : public CmdExtensionCall {};
class CmdBorvixLaunchApp : public CmdExtensionCall {};

class CmdBorvixGetAppPath : public CmdExtensionCall {
 public:
  // Empty for an application that is not known.
  virtual IVCString* GetResult() const = 0;
};

class CmdBorvixGetTargetSpecifiers : public CmdExtensionCall {
 public:
  // Strings.
  virtual IVCList* GetResult() const = 0;
};

// `listener` gets `token` as its context.
class CmdBorvixAddMessageListenerImpl final : public CmdBorvixAddMessageListener {
 public:
  CmdBorvixAddMessageListenerImpl(IServiceContext* context, const IVCString* type,
                                  services::borvix::MessageListenerCallback listener, void* token);
  int Execute() override;

 private:
  std::string m_type;
  services::borvix::MessageListenerCallback m_listener;
  void* m_token;
  VCPtr<IBorvixService> m_service;
};

class CmdBorvixRemoveMessageListenerImpl final : public CmdBorvixRemoveMessageListener {
 public:
  CmdBorvixRemoveMessageListenerImpl(IServiceContext* context, const IVCString* type,
                                     services::borvix::MessageListenerCallback listener, void* token);
  int Execute() override;

 private:
  std::string m_type;
  services::borvix::MessageListenerCallback m_listener;
  void* m_token;
  VCPtr<IBorvixService> m_service;
};

// `data` has the payload in Base64 between <payload> and </payload>. Without those the payload is empty.
class CmdBorvixDispatchMessageImpl final : public CmdBorvixDispatchMessage {
 public:
  CmdBorvixDispatchMessageImpl(IServiceContext* context, const IVCString* type, const IVCString* data);
  int Execute() override;

 private:
  std::string m_type, m_data;
  VCPtr<IBorvixService> m_service;
};

class CmdBorvixGetAppPathImpl final : public CmdBorvixGetAppPath {
 public:
  CmdBorvixGetAppPathImpl(IServiceContext* context, const IVCString* targetSpecifier);
  int Execute() override;
  IVCString* GetResult() const override { return VCString::FromUTF8(m_path); }

 private:
  std::string m_targetSpecifier, m_path;
  VCPtr<IBorvixService> m_service;
};

class CmdBorvixGetTargetSpecifiersImpl final : public CmdBorvixGetTargetSpecifiers {
 public:
  explicit CmdBorvixGetTargetSpecifiersImpl(IServiceContext* context);
  int Execute() override;
  IVCList* GetResult() const override { return m_specifiers; }

 private:
  VCPtr<IBorvixService> m_service;
  VCPtr<IVCMutableList> m_specifiers = MutableList::New();
};

class CmdBorvixIsAppInstalledImpl final : public CmdBorvixIsAppInstalled {
 public:
  CmdBorvixIsAppInstalledImpl(IServiceContext* context, const IVCString* targetSpecifier);
  int Execute() override;

 private:
  std::string m_targetSpecifier;
  VCPtr<IBorvixService> m_service;
};

class CmdBorvixIsAppRunningImpl final : public CmdBorvixIsAppRunning {
 public:
  CmdBorvixIsAppRunningImpl(IServiceContext* context, const IVCString* targetSpecifier);
  int Execute() override;

 private:
  std::string m_targetSpecifier;
  VCPtr<IBorvixService> m_service;
};

// Only the `focus` text "true" asks for the focus.
class CmdBorvixLaunchAppImpl final : public CmdBorvixLaunchApp {
 public:
  CmdBorvixLaunchAppImpl(IServiceContext* context, const IVCString* targetSpecifier, const IVCString* focus,
                         const IVCString* commandLine);
  int Execute() override;

 private:
  std::string m_targetSpecifier;
  bool m_focus;
  std::string m_commandLine;
  VCPtr<IBorvixService> m_service;
};

}  // namespace tovi::commands
