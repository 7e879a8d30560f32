// The environment of the process, for any thread. Results are auto-released. A failing call throws VCSysError; null for
// a required string, VCNullPtr.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/base/win32.h"
#include "foundation/data/list.h"
#include "foundation/data/map.h"
#include "foundation/data/string.h"

namespace dovirederuro::system {

class IVCEnvironment : public IVCType {
 public:
  virtual uint32_t GetProcessId() const = 0;

  // Reopen a stream of the C runtime on a file, with a mode as fopen takes it, and answer the stream.
  virtual std::FILE* ReopenStdin(const data::IVCString* path, const data::IVCString* mode) = 0;
  virtual std::FILE* ReopenStdout(const data::IVCString* path, const data::IVCString* mode) = 0;
  virtual std::FILE* ReopenStderr(const data::IVCString* path, const data::IVCString* mode) = 0;

  // The program's name and its arguments. The list is lent, and is the same on every call.
  virtual data::IVCList* GetArguments() = 0;
  // The path of the process's executable.
  virtual data::IVCString* GetModulePath() const = 0;

  // `fallback` when the variable is not set.
  virtual data::IVCString* GetVariable(const data::IVCString* name, data::IVCString* fallback = nullptr) const = 0;
  // A null value removes the variable.
  virtual void SetVariable(const data::IVCString* name, const data::IVCString* value) = 0;
  // A copy, from name to value.
  virtual data::IVCMutableMap* GetVariables() const = 0;

  virtual data::IVCString* GetCurrentDirectory() const = 0;
  virtual void SetCurrentDirectory(const data::IVCString* path) = 0;
  // Ends with a backslash.
  virtual data::IVCString* GetTempDirectory() const = 0;
  virtual data::IVCString* GetNullDevice() const = 0;
  virtual data::IVCString* GetUserName() const = 0;
  // The null device when the user has none.
  virtual data::IVCString* GetHomeDirectory() const = 0;
  // The user's roaming application data, or the temporary folder, joined with `relative` when there is one.
  virtual data::IVCString* GetAppDataDirectory(const data::IVCString* relative = nullptr) const = 0;
  virtual data::IVCString* GetTempSubdirectory(const data::IVCString* relative = nullptr) const = 0;
};

class WinEnvironment final : public IVCEnvironment {
 public:
  // A static object.
  static IVCEnvironment* Instance();

  uint32_t GetProcessId() const override;
  std::FILE* ReopenStdin(const data::IVCString* path, const data::IVCString* mode) override;
  std::FILE* ReopenStdout(const data::IVCString* path, const data::IVCString* mode) override;
  std::FILE* ReopenStderr(const data::IVCString* path, const data::IVCString* mode) override;
  data::IVCList* GetArguments() override;
  data::IVCString* GetModulePath() const override;
  data::IVCString* GetVariable(const data::IVCString* name, data::IVCString* fallback = nullptr) const override;
  void SetVariable(const data::IVCString* name, const data::IVCString* value) override;
  data::IVCMutableMap* GetVariables() const override;
  data::IVCString* GetCurrentDirectory() const override;
  void SetCurrentDirectory(const data::IVCString* path) override;
  data::IVCString* GetTempDirectory() const override;
  data::IVCString* GetNullDevice() const override;
  data::IVCString* GetUserName() const override;
  data::IVCString* GetHomeDirectory() const override;
  data::IVCString* GetAppDataDirectory(const data::IVCString* relative = nullptr) const override;
  data::IVCString* GetTempSubdirectory(const data::IVCString* relative = nullptr) const override;

 private:
  VCPtr<data::IVCList> m_arguments;
};

namespace VCEnvironment {

inline constexpr char kWin32[] = "win32";
inline constexpr char kMacOSX[] = "macosx";
inline constexpr char kLinux[] = "linux";

// One of the names above, as a static string.
data::IVCString* PlatformName();

}  // namespace VCEnvironment
}  // namespace dovirederuro::system
