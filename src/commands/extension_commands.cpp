#include "commands/extension_commands.h"

#include "commands/script_engine.h"
#include "commands/stage_manager_controller.h"
#include "core/service/enum_names.h"

namespace tovi::commands {
namespace {

void ForgetLoadedState(ExtensionRecord& record) {
  record.flyoutMenu.reset();
  record.attachedToStageManager = false;
  record.scriptFileLoaded = false;
  record.includePathAdded = false;
  record.loaded = false;
  record.focused = false;
}

// Nothing that the host answers may keep an extension loaded.
void IgnoreFailure(auto&& step) {
  try {
    step();
  } catch (const VantrellException& exception) {
    VCLog::Error("%@ The error code is %s", exception, ErrorCodeName(exception.GetErrorCode()));
  } catch (...) {
  }
}

}  // namespace

CmdLoadExtensionImpl::CmdLoadExtensionImpl(IServiceContext* context, const IVCString* extensionId,
                                           const IVCString* targetId, const IVCString* parameters) {
  RequireContext(context, "CmdLoadExtension: Context not set");
  m_extensionId = RequireText(extensionId, "CmdLoadExtension: extensionID not set");
  m_targetId = RequireText(targetId, "CmdLoadExtension: Extension to load not set");
  m_parameters = CopyText(parameters);
  m_context = context;
  m_appServices = context->Get<IAppServices>();
  m_htmlService = context->Get<IHtmlService>();
}

int CmdLoadExtensionImpl::Execute() {
  RequireRecord(m_appServices, m_extensionId);
  if (m_targetId->Equals(m_extensionId)) {
    ThrowCommandException(VantrellRequestFailed, VantrellErrorCode_invalidParam,
                          "LoadExtension: Extension is trying to load itself a second time.");
  }
  ExtensionRecord* target = m_appServices->FindExtension(m_targetId.get());
  if (!target) {
    ThrowCommandException(VantrellRequestFailed, VantrellErrorCode_invalidParam,
                          "LoadExtension: Extension <%@> not found.", m_targetId);
  }

  switch (target->extensionData.inPlayerType) {
    case VantrellExtensionPlayerType_BvkPanel:
    case VantrellExtensionPlayerType_Bvk:
      if (const int code = LoadBvkExtension())
        ThrowCommandException(VantrellRequestFailed, code,
                              "LoadExtension: ILoadExtensionStrategy::LoadExtension() failed.");
      return VantrellErrorCode_success;
    case VantrellExtensionPlayerType_Html:
      if (const int code = m_htmlService->LoadExtensionOnRequest(&target->extensionData, m_extensionId->ToUTF8())) {
        // Logged already, once for a run.
        if (code == VantrellErrorCode_needToClosePreviousHtmlPanels) return code;
        ThrowCommandException(VantrellRequestFailed, code,
                              "LoadExtension: CmdLoadExtensionImpl::LoadExtension() failed.");
      }
      return VantrellErrorCode_success;
    default:
      ThrowCommandException(VantrellRequestFailed, VantrellErrorCode_invalidParam,
                            "LoadExtension: invalidate extension type.");
  }
}

int CmdLoadExtensionImpl::LoadBvkExtension() const {
  IVCMutableString* parameters = MutableString::New()->AppendFormat("callerID=%@", m_extensionId);
  if (!IsNullOrEmpty(m_parameters)) parameters->AppendFormat("&%@", m_parameters);
  return VCPtr(m_context->Get<IStageManagerController>())->LoadExtension(m_targetId, parameters);
}

CmdSetIsLoadedImpl::CmdSetIsLoadedImpl(IServiceContext* context, const IVCString* extensionId,
                                       const IVCString* targetId, const IVCBool* isLoaded) {
  RequireContext(context, "CmdSetIsLoaded: context not set");
  m_isLoaded = Require(isLoaded, "CmdSetIsLoaded: isLoaded not set")->BoolValue();
  RequireText(extensionId, "CmdSetIsLoaded: extensionID not set");
  m_targetId = RequireText(targetId, "CmdSetIsLoaded: Target Extension to load not set");
  m_appServices = context->Get<IAppServices>();
  m_applicationCallbacks = context->Get<IApplicationCallbacks>();
  m_eventFactory = context->Get<IEventFactory>();
  m_eventManager = context->Get<IEventManager>();
}

int CmdSetIsLoadedImpl::Execute() {
  ExtensionRecord& record = RequireRecord(m_appServices, m_targetId);
  if (m_isLoaded) {
    record.loaded = true;
    DispatchExtensionLoadedEvent(record);
  } else if (record.loaded && (record.attachedToStageManager || record.IsHtml())) {
    UnloadScriptState();
    DispatchExtensionUnloadedEvent(RequireRecord(m_appServices, m_targetId));
  } else {
    ForgetLoadedState(record);
    ThrowVantrellException(VantrellErrorCode_extensionNotLoaded, "SetIsLoaded: Extension <%@> currently not loaded",
                           m_targetId);
  }
  return VantrellErrorCode_success;
}

void CmdSetIsLoadedImpl::UnloadScriptState() {
  VCLog::Info("UnloadExtension called for extension : %@", m_targetId);
  ScriptEngine engine(*m_appServices, *m_applicationCallbacks, RequireRecord(m_appServices, m_targetId));
  IgnoreFailure([&] { engine.RemoveScriptIncludePath(); });
  IgnoreFailure([&] { engine.DisposeScriptEngine(); });
  ForgetLoadedState(RequireRecord(m_appServices, m_targetId));
}

void CmdSetIsLoadedImpl::DispatchExtensionLoadedEvent(const ExtensionRecord& record) {
  const IVCString* parameters = VCString::FromUTF8(record.startParameters);
  m_eventManager->DispatchEvent(*m_eventFactory->CreateExtensionLoadedEvent(m_targetId, parameters));
}

void CmdSetIsLoadedImpl::DispatchExtensionUnloadedEvent(const ExtensionRecord& record) {
  const int closingType = record.extensionData.reserved;
  m_eventManager->DispatchEvent(*m_eventFactory->CreateExtensionUnloadedEvent(m_targetId, closingType));
}

CmdSetIsSignedImpl::CmdSetIsSignedImpl(IServiceContext* context, const IVCString* callingId, const IVCString* targetId,
                                       const IVCBool* isSigned, const IVCBool* isCorloExtension,
                                       const IVCBool* isFromStageManager) {
  RequireContext(context);
  if (NotNull(isFromStageManager)->BoolValue()) {
    Require(callingId, "CmdSetIsSigned: m_extensionId must not be NULL");
    if (!context->Get<IStageManagerController>()->HasStageManager(callingId))
      ThrowInvalidParam("CmdSetIsSigned: Invalid StageManagerId");
  }
  m_targetExtensionId = CopyText(Require(targetId, "CmdSetIsSigned: m_targetExtensionId must not be NULL"));
  m_isSigned = Require(isSigned, "CmdSetIsSigned: m_isSigned must not be NULL")->BoolValue();
  m_isCorloExtension = Require(isCorloExtension, "CmdSetIsSigned: m_isCorloExtension must not be NULL")->BoolValue();
  m_appServices = context->Get<IAppServices>();
}

int CmdSetIsSignedImpl::Execute() {
  ExtensionRecord& record = RequireRecord(m_appServices, m_targetExtensionId);
  record.isSigned = m_isSigned;
  record.isSignedByMaker = m_isCorloExtension;
  return VantrellErrorCode_success;
}

}  // namespace tovi::commands
