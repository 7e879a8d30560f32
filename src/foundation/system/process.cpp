#include "foundation/system/process.h"

#include <cmath>

#include "foundation/base/pool.h"
#include "foundation/data/each.h"
#include "foundation/system/command_line.h"
#include "foundation/system/environment.h"
#include "foundation/thread/monitor.h"

namespace dovirederuro::system {

using namespace base;
using namespace data;
using namespace io;
using thread::VCSynchronized;

namespace {

constexpr UINT kTerminatedExitCode = 143;

// The two values that are no channel's handle name the calling process and the calling thread.
bool IsRealHandle(HANDLE handle) { return handle != INVALID_HANDLE_VALUE && handle != GetCurrentThread(); }

// Null when the channel has no handle to pass on.
OwnedHandle InheritableCopy(const IVCChannel* channel) {
  const HANDLE handle = channel ? channel->Handle() : nullptr;
  return handle && IsRealHandle(handle) ? VCWin32::DuplicateHandle(handle, true) : nullptr;
}

// Asked directly, cmd.exe is told to run nothing of its own first and to expand no exclamation marks.
std::wstring BatchCommandLine(const IVCString* command, const IVCList* arguments) {
  if (const IVCString* word = VCProcess::UnpassableWord(command, arguments))
    VCIllegalArgument::Throw("cmd.exe cannot take <%@> literally", word);
  std::wstring line = *QuoteForCmd(command->ToUTF16());
  for (const IVCString* argument : Each<IVCString>(arguments)) line += L' ' + *QuoteForCmd(argument->ToUTF16());
  return L"cmd.exe /d /v:off /s /c \"" + line + L'"';
}

std::wstring CommandLine(const IVCString* command, const IVCList* arguments) {
  if (IsBatchFile(command->ToUTF16())) return BatchCommandLine(command, arguments);
  std::wstring line = QuoteArgument(command->ToUTF16());
  for (const IVCString* argument : Each<IVCString>(arguments)) line += L' ' + QuoteArgument(argument->ToUTF16());
  return line;
}

std::wstring ProgramOf(const IVCString* command) {
  if (!IsBatchFile(command->ToUTF16())) return command->ToUTF16();
  // cmd.exe would start without the file, and fail in a way of its own.
  VCWin32::CheckFormat(GetFileAttributesW(command->UTF16()) != INVALID_FILE_ATTRIBUTES, "Batch file '%@' not found",
                       command);
  const std::wstring folder =
      VCWin32::QueryText([](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
  VCWin32::Check(!folder.empty(), "GetSystemDirectoryW");
  return folder + L"\\cmd.exe";
}

// The string's own terminator is the second zero that even an empty block must end with.
std::wstring EnvironmentBlock(const IVCMap* variables) {
  std::wstring block;
  for (const auto [name, value] : Entries(variables))
    block += VCString::Format("%@=%@", name, value)->ToUTF16() + L'\0';
  return block + L'\0';
}

}  // namespace

ProcessBase::ProcessBase(const IVCString* command, bool passStandardStreams)
    : m_command(VCPtr<IVCString>::InitClone(NotNull(command))), m_arguments(List::Of({})) {
  if (!passStandardStreams) return;
  m_streams[kStdin] = StdStream::In();
  m_streams[kStdout] = StdStream::Out();
  m_streams[kStderr] = StdStream::Err();
}

void ProcessBase::SetArguments(const IVCList* arguments) {
  VCCheck::Null(arguments);
  VCSynchronized lock(this);
  RequireNotLaunched();
  m_arguments.AssignClone(arguments);
}

IVCList* ProcessBase::GetArguments() const {
  VCSynchronized lock(this);
  return VCPtr(m_arguments).AutoRelease();
}

void ProcessBase::SetWorkingDirectory(const IVCString* path) {
  VCSynchronized lock(this);
  RequireNotLaunched();
  m_workingDirectory.AssignClone(path);
}

IVCString* ProcessBase::GetWorkingDirectory() const {
  VCSynchronized lock(this);
  return m_workingDirectory ? VCPtr(m_workingDirectory).AutoRelease()
                            : WinEnvironment::Instance()->GetCurrentDirectory();
}

IVCMutableMap* ProcessBase::GetEnvironment() {
  VCSynchronized lock(this);
  RequireNotLaunched();
  if (!m_environment) m_environment = WinEnvironment::Instance()->GetVariables();
  return m_environment;
}

uint32_t ProcessBase::GetProcessId() const {
  VCSynchronized lock(this);
  RequireLaunched();
  return *m_processId;
}

void ProcessBase::RequireLaunched() const {
  if (!m_processId) VCIllegalState::Throw("Process not launched");
}

void ProcessBase::RequireNotLaunched() const {
  if (m_processId) VCIllegalState::Throw("Process already launched");
}

IVCChannel* ProcessBase::ChildEnd(Stream which, IVCType* stream) {
  if (!stream) return nullptr;
  if (const auto* pipe = As<IVCPipe>(stream)) return which == kStdin ? pipe->ReadEnd() : pipe->WriteEnd();
  return Cast<IVCChannel>(stream);
}

void ProcessBase::SetStream(Stream which, IVCType* stream) {
  VCSynchronized lock(this);
  RequireNotLaunched();
  m_streams[which] = stream;
}

void ProcessBase::RedirectStream(Stream which, IVCType* stream) {
  const IVCChannel* channel = ChildEnd(which, stream);
  if (channel && !IsRealHandle(channel->Handle())) VCIllegalArgument::Throw("Bad redirection channel");
  SetStream(which, stream);
}

IVCChannel* ProcessBase::GetStream(Stream which) const {
  VCSynchronized lock(this);
  return VCPtr(ChildEnd(which, m_streams[which])).AutoRelease();
}

Win32Process::Win32Process(const IVCString* command) : ProcessBase(command, GetConsoleWindow() != nullptr) {}

IVCProcess* Win32Process::Launch() {
  VCSynchronized lock(this);
  PoolScope pool;
  std::wstring commandLine = CommandLine(m_command, m_arguments);
  std::wstring environment = m_environment ? EnvironmentBlock(m_environment) : L"";

  const OwnedHandle input = InheritableCopy(GetStdin());
  const OwnedHandle output = InheritableCopy(GetStdout());
  const OwnedHandle error = InheritableCopy(GetStderr());
  const bool redirected = input || output || error;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = redirected ? STARTF_USESTDHANDLES : 0;
  startup.hStdInput = HandleOrInvalid(input);
  startup.hStdOutput = HandleOrInvalid(output);
  startup.hStdError = HandleOrInvalid(error);

  const std::wstring program = ProgramOf(m_command);
  const wchar_t* directory = m_workingDirectory ? m_workingDirectory->UTF16() : nullptr;
  PROCESS_INFORMATION child;
  const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, redirected,
                                      CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT,
                                      m_environment ? environment.data() : nullptr, directory, &startup, &child);
  VCWin32::CheckFormat(started, "CreateProcessW('%S', '%S') failed", program, commandLine);

  const OwnedHandle mainThread(child.hThread);
  m_handle.reset(child.hProcess);
  m_processId = child.dwProcessId;
  return this;
}

bool Win32Process::IsRunning() const {
  VCSynchronized lock(this);
  return m_handle && VCWin32::WaitForSingleObject(m_handle.get(), 0) == WAIT_TIMEOUT;
}

IVCProcess* Win32Process::WaitFor(double seconds) {
  VCWin32::WaitForSingleObject(LaunchedHandle().get(), VCWin32::SecondsToMillis(seconds));
  return this;
}

IVCProcess* Win32Process::Wait() { return WaitFor(INFINITY); }

void Win32Process::Terminate() { TerminateProcess(LaunchedHandle().get(), kTerminatedExitCode); }

int Win32Process::GetExitCode() const {
  VCSynchronized lock(this);
  // The code cannot tell whether the child still runs: STILL_ACTIVE is a number that a program may exit with.
  DWORD code = 0;
  if (!m_handle || IsRunning() || !GetExitCodeProcess(m_handle.get(), &code)) {
    VCIllegalState::Throw("Process not terminated");
  }
  return code;
}

OwnedHandle Win32Process::LaunchedHandle() const {
  VCSynchronized lock(this);
  RequireLaunched();
  return VCWin32::DuplicateHandle(m_handle.get(), false);
}

const IVCString* VCProcess::UnpassableWord(const IVCString* command, const IVCList* arguments) {
  if (!IsBatchFile(command->ToUTF16())) return nullptr;
  if (!QuoteForCmd(command->ToUTF16())) return command;
  for (const IVCString* argument : Each<IVCString>(arguments))
    if (!QuoteForCmd(argument->ToUTF16())) return argument;
  return nullptr;
}

IVCProcess* VCProcess::Start(const IVCString* command, const IVCList* arguments) {
  IVCProcess* process = New<Win32Process>(command);
  process->SetArguments(arguments);
  return process->Launch();
}

int VCProcess::Run(const IVCString* command, const IVCList* arguments) {
  return Start(command, arguments)->Wait()->GetExitCode();
}

}  // namespace dovirederuro::system
