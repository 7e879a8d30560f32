#include "commands/system_commands.h"

#include "core/host/system_paths.h"
#include "core/host/url.h"
#include "foundation/system/environment.h"

namespace tovi::commands {

CmdGetSystemPathImpl::CmdGetSystemPathImpl(IServiceContext* context, const IVCString* extensionId,
                                           const IVCString* type) {
  RequireContext(context);
  m_extensionId = RequireText(extensionId, "extensionId not set");
  m_type = RequireText(type, "type not set");
  m_environment = context->Get<IEnvironment>();
  m_appServices = context->Get<IAppServices>();
}

int CmdGetSystemPathImpl::Execute() {
  m_url = ChangePathToURL(FindPath());
  return VantrellErrorCode_success;
}

IVCString* CmdGetSystemPathImpl::FindPath() const {
  const std::string type = m_type->ToUTF8();
  if (type == kUserDataPathKey) return m_environment->GetSystemPath(kSystemPathUserData);
  if (type == kMyDocumentsPathKey) return m_environment->GetSystemPath(kSystemPathMyDocuments);
  if (type == kApplicationPathKey) {
    const ExtensionRecord* record = m_appServices->FindExtension(m_extensionId.get());
    return record ? VCString::FromUTF8(record->basePath) : VCString::Empty();
  }
  if (type == kHostApplicationPathKey) return WinEnvironment::Instance()->GetModulePath();
  if (type == kCommonFilesPathKey) return m_environment->GetSystemPath(kSystemPathCommonFiles);
  ThrowInvalidParam("GetSystemPath: Unknown path type <%@>", m_type);
}

CmdLaunchBrowserImpl::CmdLaunchBrowserImpl(IServiceContext* context, const IVCString* extensionId,
                                           const IVCString* url) {
  RequireContext(context);
  m_extensionId = RequireText(extensionId, "extensionId not set");
  m_url = RequireText(url, "url not set");
  // A caller that names no extension would escape the bound, which is counted for each.
  RequireRecord(context->Get<IAppServices>(), m_extensionId);
  m_browserStarts = context->Get<IBrowserStarts>();
}

int CmdLaunchBrowserImpl::Execute() {
  // The refusal has logged itself.
  if (!m_browserStarts->Take(m_extensionId->ToUTF8()))
    ThrowCommandException(VantrellRequestFailed, VantrellErrorCode_internalError, "Launch Browser refused");
  const VantrellRequestResult status = LaunchBrowser(m_url->ToUTF8());
  if (status != VantrellRequestComplete)
    ThrowCommandException(status, VantrellErrorCode_internalError, "Launch Browser failed");
  return VantrellErrorCode_success;
}

CmdDumpInstallationInfoImpl::CmdDumpInstallationInfoImpl(IServiceContext* context) {
  RequireContext(context);
  m_dumper = context->Get<services::infodumper::IInfoDumper>();
}

int CmdDumpInstallationInfoImpl::Execute() {
  IVCMutableString* path = MutableString::New();
  const int code = m_dumper->Dump(path);
  m_path = CopyText(path);
  return code;
}

}  // namespace tovi::commands
