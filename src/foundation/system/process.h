#pragma once

#include <cstdint>
#include <optional>

#include "foundation/data/list.h"
#include "foundation/data/map.h"
#include "foundation/io/channel.h"
#include "foundation/system/win32_calls.h"

namespace dovirederuro::system {

// A child process, for any thread. It is configured, then launched; an operation in the wrong state throws
// VCIllegalState. Releasing it neither waits for the child nor ends it.
class IVCProcess : public IVCType {
 public:
  virtual IVCProcess* Launch() = 0;

  virtual data::IVCString* GetCommand() const = 0;
  // Strings. The child receives each exactly as it is.
  virtual void SetArguments(const data::IVCList* arguments) = 0;
  virtual data::IVCList* GetArguments() const = 0;
  // Null is the current directory.
  virtual void SetWorkingDirectory(const data::IVCString* path) = 0;
  virtual data::IVCString* GetWorkingDirectory() const = 0;
  // The child's variables, at first those of this process. Change the map before the launch.
  virtual data::IVCMutableMap* GetEnvironment() = 0;

  // `stream` is an IVCChannel, an IVCPipe or null. Redirect refuses a channel that has no handle, with
  // VCIllegalArgument; after Set the child goes without that stream. Get answers the channel that the child uses.
  virtual void SetStdin(IVCType* stream) = 0;
  virtual void RedirectStdin(IVCType* stream) = 0;
  virtual io::IVCChannel* GetStdin() const = 0;
  virtual void SetStdout(IVCType* stream) = 0;
  virtual void RedirectStdout(IVCType* stream) = 0;
  virtual io::IVCChannel* GetStdout() const = 0;
  virtual void SetStderr(IVCType* stream) = 0;
  virtual void RedirectStderr(IVCType* stream) = 0;
  virtual io::IVCChannel* GetStderr() const = 0;

  virtual uint32_t GetProcessId() const = 0;
  virtual bool IsRunning() const = 0;
  virtual IVCProcess* WaitFor(double seconds) = 0;
  virtual IVCProcess* Wait() = 0;
  // The exit code will be 143. Does not wait.
  virtual void Terminate() = 0;
  virtual int GetExitCode() const = 0;
  // A handle of the caller's own, that is signalled when the process has ended. Throws VCIllegalState before the
  // launch.
  virtual OwnedHandle GetEndHandle() const = 0;
};

// The configuration of a process.
class ProcessBase : public IVCProcess {
 public:
  data::IVCString* GetCommand() const override { return m_command; }
  void SetArguments(const data::IVCList* arguments) override;
  data::IVCList* GetArguments() const override;
  void SetWorkingDirectory(const data::IVCString* path) override;
  data::IVCString* GetWorkingDirectory() const override;
  data::IVCMutableMap* GetEnvironment() override;

  void SetStdin(IVCType* stream) override { SetStream(kStdin, stream); }
  void RedirectStdin(IVCType* stream) override { RedirectStream(kStdin, stream); }
  io::IVCChannel* GetStdin() const override { return GetStream(kStdin); }
  void SetStdout(IVCType* stream) override { SetStream(kStdout, stream); }
  void RedirectStdout(IVCType* stream) override { RedirectStream(kStdout, stream); }
  io::IVCChannel* GetStdout() const override { return GetStream(kStdout); }
  void SetStderr(IVCType* stream) override { SetStream(kStderr, stream); }
  void RedirectStderr(IVCType* stream) override { RedirectStream(kStderr, stream); }
  io::IVCChannel* GetStderr() const override { return GetStream(kStderr); }

  uint32_t GetProcessId() const override;

 protected:
  ProcessBase(const data::IVCString* command, bool passStandardStreams);

  // These need the monitor of the process.
  void RequireLaunched() const;
  void RequireNotLaunched() const;

  const VCPtr<data::IVCString> m_command;
  VCPtr<data::IVCList> m_arguments;
  VCPtr<data::IVCMutableMap> m_environment;  // Null: the child inherits.
  VCPtr<data::IVCString> m_workingDirectory;
  std::optional<uint32_t> m_processId;

 private:
  enum Stream { kStdin, kStdout, kStderr };

  static io::IVCChannel* ChildEnd(Stream which, IVCType* stream);
  void SetStream(Stream which, IVCType* stream);
  void RedirectStream(Stream which, IVCType* stream);
  io::IVCChannel* GetStream(Stream which) const;

  VCPtr<IVCType> m_streams[3];
};

// The child gets no console window. It has this process's standard streams when this process has a console.
class Win32Process final : public ProcessBase {
 public:
  // `command` is the path of the executable, which is not searched for.
  explicit Win32Process(const data::IVCString* command);

  IVCProcess* Launch() override;
  bool IsRunning() const override;
  IVCProcess* WaitFor(double seconds) override;
  IVCProcess* Wait() override;
  void Terminate() override;
  int GetExitCode() const override;
  OwnedHandle GetEndHandle() const override { return LaunchedHandle(); }

 private:
  // A handle for use outside the monitor, where another launch may close m_handle.
  OwnedHandle LaunchedHandle() const;

  OwnedHandle m_handle;
};

// A program that cannot be started throws VCSysError. A batch file runs in cmd.exe, which reads its arguments by rules
// of its own: one that it would not take literally throws VCIllegalArgument.
namespace VCProcess {

// The first of the command and its arguments that the program could not receive as it is, or null.
const data::IVCString* UnpassableWord(const data::IVCString* command, const data::IVCList* arguments);

// The launched process, auto-released.
IVCProcess* Start(const data::IVCString* command, const data::IVCList* arguments);
// Waits for the program to end and answers its exit code.
int Run(const data::IVCString* command, const data::IVCList* arguments);

}  // namespace VCProcess
}  // namespace dovirederuro::system
