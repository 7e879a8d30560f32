// Opening an extension, and keeping its record in step with what has become of it.
#pragma once

#include "commands/command.h"
#include "commands/html/html_service.h"
#include "core/events/event_factory.h"
#include "core/events/event_manager.h"
#include "core/host/application_callbacks.h"

namespace tovi::commands {

class CmdLoadExtension : public CmdExtensionCall {};

// One extension opens another. A refusal is a CommandException, but for the bound on the panels that extensions have
// opened, whose code needToClosePreviousHtmlPanels is answered.
class CmdLoadExtensionImpl final : public CmdLoadExtension {
 public:
  // `parameters` may be null. A BVK extension starts with "callerID=<extensionId>&<parameters>", an HTML one with
  // neither.
  CmdLoadExtensionImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* targetId,
                       const IVCString* parameters);
  int Execute() override;

 private:
  int LoadBvkExtension() const;

  VCPtr<IServiceContext> m_context;
  VCPtr<IVCString> m_extensionId;
  VCPtr<IVCString> m_targetId;
  VCPtr<IVCString> m_parameters;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IHtmlService> m_htmlService;
};

class CmdSetIsLoaded : public CmdExtensionCall {};

// Marks the target and announces it by an event. An unload also gives back its script engine and its panel menu,
// whatever the host answers; unloading what is not loaded throws VantrellErrorCode_extensionNotLoaded.
class CmdSetIsLoadedImpl final : public CmdSetIsLoaded {
 public:
  CmdSetIsLoadedImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* targetId,
                     const IVCBool* isLoaded);
  int Execute() override;

 private:
  void UnloadScriptState();
  void DispatchExtensionLoadedEvent(const ExtensionRecord& record);
  void DispatchExtensionUnloadedEvent(const ExtensionRecord& record);

  VCPtr<IVCString> m_targetId;
  bool m_isLoaded;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IApplicationCallbacks> m_applicationCallbacks;
  VCPtr<IEventFactory> m_eventFactory;
  VCPtr<IEventManager> m_eventManager;
};

class CmdSetIsSigned : public CmdExtensionCall {};

// Records what verification found.
class CmdSetIsSignedImpl final : public CmdSetIsSigned {
 public:
  // `callingId` counts only with `isFromStageManager`, and must then be the id of a stage manager.
  CmdSetIsSignedImpl(IServiceContext* context, const IVCString* callingId, const IVCString* targetId,
                     const IVCBool* isSigned, const IVCBool* isCorloExtension, const IVCBool* isFromStageManager);
  int Execute() override;

 private:
  VCPtr<IVCString> m_targetExtensionId;
  bool m_isSigned;
  bool m_isCorloExtension;
  VCPtr<IAppServices> m_appServices;
};

}  // namespace tovi::commands
