// Running a program that an extension's manifest declares:
//
//   <ExtensionData><ExecutableList>
//     <Executable Id="tool" Platform="win">%COMMON_FILES%/Tool/tool.exe</Executable>
#pragma once

#include "commands/command.h"
#include "core/events/event_manager.h"
#include "core/host/environment.h"
#include "extension/registry.h"

namespace tovi::commands {

class CmdExecuteProcess : public CmdExtensionCall {};

// Succeeds when the program's file exists and fewer than limits::kRunningPrograms run. One thread starts the programs
// and waits for all of them, and announces each exit code by an event. Nothing ends a program: the event of one that
// outlives the library's run is dropped.
class CmdExecuteProcessImpl final : public CmdExecuteProcess {
 public:
  CmdExecuteProcessImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* executableId,
                        const IVCList* arguments);
  int Execute() override;

 private:
  IVCString* FindExecutablePath(const extension::IExtension& extension) const;
  IVCString* ResolveExecutablePath(const IVCString* declaredPath) const;

  VCPtr<IVCString> m_extensionId;
  VCPtr<IVCString> m_executableId;
  VCPtr<IVCList> m_arguments;
  VCPtr<IExtensionRegistry> m_registry;
  VCPtr<IEnvironment> m_environment;
  VCPtr<IEventManager> m_eventManager;
};

}  // namespace tovi::commands
