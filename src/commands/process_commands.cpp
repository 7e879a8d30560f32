#include "commands/process_commands.h"

#include <mutex>
#include <vector>

#include "core/host/request_limits.h"
#include "foundation/io/path.h"
#include "foundation/system/process.h"
#include "foundation/thread/mutex.h"
#include "foundation/thread/thread.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xpath.h"

namespace tovi::commands {
namespace {

using extension::IExtension;

// One program: started, waited for and announced by the ProgramWaiter.
class ProcessExecutor final : public IVCType {
 public:
  ProcessExecutor(IEventManager* eventManager, IVCString* extensionId, IVCString* executableId, const IVCString* path,
                  IVCList* arguments)
      : m_eventManager(eventManager),
        m_extensionId(extensionId),
        m_executableId(executableId),
        m_path(CopyText(path)),
        m_arguments(arguments) {}

  // Throws when the program cannot be started.
  VCPtr<IVCProcess> Start() const { return VCProcess::Start(m_path, m_arguments); }

  void AnnounceExit(int exitCode) const {
    const IVCString* data = VCString::Format("<Executable Id=\"%@\"><exitCode>%d</exitCode></Executable>",
                                             VCString::EscapeXMLAttribute(m_executableId.get()), exitCode);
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

// Starts the programs and waits for all of them on one thread, which runs while there is a program to start or to wait
// for, and holds the library meanwhile. [any thread]
class ProgramWaiter {
 public:
  // Never destroyed: its thread may outlast the library's run.
  static ProgramWaiter& GetInstance() {
    static auto* s_instance = new ProgramWaiter;
    return *s_instance;
  }

  // False when as many programs run as may.
  bool Add(VCPtr<ProcessExecutor> program) {
    const std::lock_guard lock(m_lock);
    if (m_count >= limits::kRunningPrograms) return false;
    m_toStart.push_back(std::move(program));
    ++m_count;
    if (m_hasThread) {
      SetEvent(m_wake.get());
    } else {
      try {
        Thread::Create([this] { Run(); });
      } catch (...) {
        m_toStart.pop_back();
        --m_count;
        throw;
      }
      m_hasThread = true;
    }
    return true;
  }

 private:
  static_assert(limits::kRunningPrograms < MAXIMUM_WAIT_OBJECTS, "one wait takes the wake-up and every program");
  static constexpr DWORD kRetryMs = 100;

  struct Running {
    VCPtr<ProcessExecutor> program;
    VCPtr<IVCProcess> process;
    OwnedHandle end;
  };

  ProgramWaiter() : m_wake(VCWin32::Check(CreateEventW(nullptr, FALSE, FALSE, nullptr), "CreateEventW")) {}

  // The thread. Only it uses m_running.
  void Run() {
    for (bool more = true; more;) {
      if (!GuardedInPool("ExecuteProcess", [&] { more = WaitForNext(); })) Sleep(kRetryMs);
    }
  }

  // Starts what waits to be started, then waits for a program to end or for another to be added. False when there is
  // nothing left to wait for, and the thread is to end.
  bool WaitForNext() {
    StartWaitingPrograms();
    {
      const std::lock_guard lock(m_lock);
      if (m_count == 0) {
        m_hasThread = false;
        return false;
      }
    }
    std::vector<HANDLE> handles{m_wake.get()};
    for (const Running& running : m_running) handles.push_back(running.end.get());
    const size_t woken = WaitForMultipleObjects(handles.size(), handles.data(), FALSE, INFINITE) - WAIT_OBJECT_0;
    if (woken == 0) return true;
    if (woken >= handles.size()) {
      VCLog::Error("ExecuteProcess: waiting for the programs failed with error %d", GetLastError());
      Sleep(kRetryMs);
      return true;
    }
    Running ended = std::move(m_running[woken - 1]);
    m_running.erase(m_running.begin() + (woken - 1));
    const Finally finished([&] { Finished(); });
    ended.program->AnnounceExit(ended.process->GetExitCode());
    return true;
  }

  void StartWaitingPrograms() {
    std::vector<VCPtr<ProcessExecutor>> programs;
    {
      const std::lock_guard lock(m_lock);
      programs.swap(m_toStart);
    }
    for (VCPtr<ProcessExecutor>& program : programs) {
      const bool started = GuardedInPool("ExecuteProcess", [&] {
        VCPtr<IVCProcess> process = program->Start();
        OwnedHandle end = process->GetEndHandle();
        m_running.push_back({std::move(program), std::move(process), std::move(end)});
      });
      if (!started) Finished();
    }
  }

  void Finished() {
    const std::lock_guard lock(m_lock);
    --m_count;
  }

  Mutex m_lock;
  size_t m_count = 0;  // Of the programs to start and those that run.
  std::vector<VCPtr<ProcessExecutor>> m_toStart;
  bool m_hasThread = false;
  const OwnedHandle m_wake;
  std::vector<Running> m_running;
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
  const bool added = ProgramWaiter::GetInstance().Add(
      Make<ProcessExecutor>(m_eventManager, m_extensionId, m_executableId, path, m_arguments));
  ThrowUnless(added, VantrellErrorCode_systemError,
              "ExecuteProcess: %d programs run already, as many as may; <%@> refused", limits::kRunningPrograms,
              m_executableId);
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
