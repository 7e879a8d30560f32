#include "commands/process_commands.h"

#include <vector>

#include "foundation/io/path.h"
#include "foundation/system/process.h"
#include "foundation/thread/thread.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xpath.h"

namespace tovi::commands {
namespace {

using extension::IExtension;

class ProcessExecutor final : public IVCRunnable {
 public:
  ProcessExecutor(IEventManager* eventManager, IVCString* extensionId, IVCString* executableId, const IVCString* path,
                  IVCList* arguments)
      : m_eventManager(eventManager),
        m_extensionId(extensionId),
        m_executableId(executableId),
        m_path(CopyText(path)),
        m_arguments(arguments) {}

  void Run() override {
    const int exitCode = VCProcess::Run(m_path, m_arguments);
    const IVCString* data = VCString::Format("<Executable Id=\"%@\"><exitCode>%d</exitCode></Executable>",
                                             VCString::EscapeXML(m_executableId.get()), exitCode);
    m_eventManager->DispatchEvent(Event{event::kExecutableExitEvent, VantrellEventScope_Application, "TOVI",
                                        m_extensionId->UTF8CString(), data->UTF8CString()});
  }

 private:
  const VCPtr<IEventManager> m_eventManager;
  const VCPtr<IVCString> m_extensionId;
  const VCPtr<IVCString> m_executableId;
  const VCPtr<IVCString> m_path;
  const VCPtr<IVCList> m_arguments;
};

// The id comes from a script, so it is compared here and never becomes part of the expression.
std::vector<xml::IXPathNode*> DeclaredPaths(xml::IXPathEvaluator& data, const IVCString* executableId) {
  std::vector<xml::IXPathNode*> paths;
  for (xml::IXPathNode* path : data.Select("/ExtensionData/ExecutableList/Executable[@Platform='win']/text()")) {
    if (executableId->Equals(path->GetParent()->GetAttribute("Id")->StringValue())) paths.push_back(path);
  }
  return paths;
}

}  // namespace

CmdExecuteProcessImpl::CmdExecuteProcessImpl(IServiceContext* context, const IVCString* extensionId,
                                             const IVCString* executableId, const IVCList* arguments) {
  RequireContext(context, "ExecuteProcess: context may not be NULL");
  m_extensionId = CopyText(Require(extensionId, "ExecuteProcess: m_extensionId may not be NULL"));
  m_executableId = CopyText(Require(executableId, "ExecuteProcess: m_executableId may not be NULL"));
  m_arguments.AssignClone(Require(arguments, "ExecuteProcess: m_arguments may not be NULL"));
  m_registry = context->Get<IExtensionRegistry>();
  m_environment = context->Get<IEnvironment>();
  m_eventManager = context->Get<IEventManager>();
}

int CmdExecuteProcessImpl::Execute() {
  const IExtension* extension = m_registry->GetExtension(m_extensionId);
  ThrowUnless(extension, VantrellErrorCode_extensionNotFound, "ExecuteProcess: Extension not found <%@>",
              m_extensionId);
  const IVCString* declaredPath = FindExecutablePath(*extension);
  if (!declaredPath) {
    ThrowInvalidParam("ExecuteProcess: Executable path <%@> not specified for extension <%@>", m_executableId,
                      m_extensionId);
  }
  const IVCString* path = ResolveExecutablePath(declaredPath);
  if (const IVCString* word = VCProcess::UnpassableWord(path, m_arguments))
    ThrowInvalidParam("ExecuteProcess: cmd.exe cannot give <%@> to <%@> literally", word, path);
  Thread::Create(New<ProcessExecutor>(m_eventManager, m_extensionId, m_executableId, path, m_arguments));
  return VantrellErrorCode_success;
}

IVCString* CmdExecuteProcessImpl::FindExecutablePath(const IExtension& extension) const {
  for (const auto kind : {IExtension::ExtensionDataType::kSpecial, IExtension::ExtensionDataType::kDefault}) {
    const IVCString* text = extension.GetExtensionData(kind);
    if (!text) continue;
    auto* data = New<xml::XPathEvaluator>(text->UTF8CString());
    if (!data->IsValid()) {
      VCLog::Warn("ExecuteProcess: Invalid ExtensionData (%d) for %@", kind, m_extensionId);
      continue;
    }
    const std::vector<xml::IXPathNode*> paths = DeclaredPaths(*data, m_executableId);
    if (paths.size() > 1) {
      VCLog::Warn(
          "ExecuteProcess: </ExtensionData/ExecutableList/Executable[@Id='%@' and @Platform='win']/text()> "
          "returned non-unique result for %@",
          m_executableId, m_extensionId);
    }
    if (!paths.empty()) return paths.front()->GetContent();
  }
  return nullptr;
}

IVCString* CmdExecuteProcessImpl::ResolveExecutablePath(const IVCString* declaredPath) const {
  IVCMutableString* path = declaredPath->MutableCopy();
  if (const IVCString* commonFiles = m_environment->GetSystemPath(kSystemPathCommonFiles))
    path->ReplaceAll("%COMMON_FILES%"_s, commonFiles);
  path->ReplaceAll("/"_s, "\\"_s);
  if (!VCPath::Exists(path)) ThrowInvalidParam("ExecuteProcess: Executable not found <%@>", path);
  return path;
}

}  // namespace tovi::commands
