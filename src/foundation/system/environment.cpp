#include "foundation/system/environment.h"

#include <lmcons.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cerrno>
#include <span>

#include "foundation/data/literal.h"
#include "foundation/io/path.h"
#include "foundation/system/lazy_function.h"
#include "foundation/system/local_allocator.h"
#include "foundation/system/win32_calls.h"
#include "foundation/thread/monitor.h"

namespace dovirederuro::system {

using namespace base;
using namespace data;
using thread::VCSynchronized;
using VCWin32::Check;
using VCWin32::CheckFormat;
using VCWin32::QueryText;

namespace {

constinit LazyFunction<decltype(SHGetSpecialFolderPathW)> g_getSpecialFolderPath(LazyLibrary::s_shell32,
                                                                                 "SHGetSpecialFolderPathW");

std::FILE* Reopen(const IVCString* path, const IVCString* mode, std::FILE* stream, const char* failure) {
  std::FILE* reopened = _wfreopen(NotNull(path)->UTF16(), NotNull(mode)->UTF16(), stream);
  if (!reopened) VCSysError::ThrowPosixFormat(errno, failure, path, mode);
  return reopened;
}

IVCString* Join(IVCString* folder, const IVCString* relative) {
  return relative ? io::VCPath::Combine(folder, relative) : folder;
}

}  // namespace

IVCEnvironment* WinEnvironment::Instance() {
  static Static<WinEnvironment> s_instance;
  static const Finally s_releaseArguments([] { s_instance.get()->m_arguments.Reset(); });
  return s_instance.get();
}

uint32_t WinEnvironment::GetProcessId() const { return GetCurrentProcessId(); }

std::FILE* WinEnvironment::ReopenStdin(const IVCString* path, const IVCString* mode) {
  return Reopen(path, mode, stdin, "_wfreopen('%@', '%@', stdin) failed");
}

std::FILE* WinEnvironment::ReopenStdout(const IVCString* path, const IVCString* mode) {
  return Reopen(path, mode, stdout, "_wfreopen('%@', '%@', stdout) failed");
}

std::FILE* WinEnvironment::ReopenStderr(const IVCString* path, const IVCString* mode) {
  return Reopen(path, mode, stderr, "_wfreopen('%@', '%@', stderr) failed");
}

IVCList* WinEnvironment::GetArguments() {
  VCSynchronized lock(this);
  if (!m_arguments) {
    int count = 0;
    wchar_t** words = Check(CommandLineToArgvW(GetCommandLineW(), &count), "CommandLineToArgvW");
    const auto block = DataWrapper::CreateRef(words, count * sizeof(*words), win32::LocalAllocator::Instance());
    IVCMutableList* arguments = MutableList::New(count);
    for (const wchar_t* word : std::span(words, count)) arguments->Add(VCString::FromUTF16(word));
    m_arguments.AssignClone(arguments);
  }
  return m_arguments;
}

IVCString* WinEnvironment::GetModulePath() const {
  wchar_t path[MAX_PATH];
  const DWORD length = Check(GetModuleFileNameW(nullptr, path, MAX_PATH), "GetModuleFileName");
  if (length == MAX_PATH) VCSysError::ThrowWin32Call("GetModuleFileName", ERROR_INSUFFICIENT_BUFFER);
  return VCString::FromUTF16Chars(path, length);
}

IVCString* WinEnvironment::GetVariable(const IVCString* name, IVCString* fallback) const {
  const wchar_t* units = NotNull(name)->UTF16();
  VCSynchronized lock(this);
  DWORD error = ERROR_SUCCESS;
  const std::wstring value = QueryText([&](wchar_t* buffer, DWORD size) {
    // An empty value answers 0, as a failure does, but leaves the last error alone.
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(units, buffer, size);
    error = length == 0 ? GetLastError() : ERROR_SUCCESS;
    return length;
  });
  if (error == ERROR_ENVVAR_NOT_FOUND) return fallback;
  if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA) {
    VCSysError::ThrowWin32Format(error, "GetEnvironmentVariable('%@') failed", name);
  }
  return VCString::FromUTF16(value);
}

void WinEnvironment::SetVariable(const IVCString* name, const IVCString* value) {
  const wchar_t* nameUnits = NotNull(name)->UTF16();
  const wchar_t* valueUnits = value ? value->UTF16() : nullptr;
  VCSynchronized lock(this);
  const bool set = SetEnvironmentVariableW(nameUnits, valueUnits);
  CheckFormat(set, "SetEnvironmentVariable('%S', '%S') failed", nameUnits, valueUnits);
}

IVCMutableMap* WinEnvironment::GetVariables() const {
  VCSynchronized lock(this);
  const Owned<wchar_t, FreeEnvironmentStringsW> block(Check(GetEnvironmentStringsW(), "GetEnvironmentStrings"));
  IVCMutableMap* variables = MutableMap::New();
  for (std::wstring_view entry = block.get(); !entry.empty(); entry = entry.data() + entry.size() + 1) {
    // An entry that begins with "=" holds the current directory of a drive.
    const std::size_t equals = entry.find(L'=');
    if (equals == 0 || equals == entry.npos) continue;
    variables->Add(VCString::FromUTF16(entry.substr(0, equals)), VCString::FromUTF16(entry.substr(equals + 1)));
  }
  return variables;
}

IVCString* WinEnvironment::GetCurrentDirectory() const {
  VCSynchronized lock(this);
  return VCString::FromUTF16(QueryText(
      [](wchar_t* buffer, DWORD size) { return Check(GetCurrentDirectoryW(size, buffer), "GetCurrentDirectory"); }));
}

void WinEnvironment::SetCurrentDirectory(const IVCString* path) {
  const wchar_t* units = NotNull(path)->UTF16();
  VCSynchronized lock(this);
  CheckFormat(SetCurrentDirectoryW(units), "SetCurrentDirectory('%S') failed", units);
}

IVCString* WinEnvironment::GetTempDirectory() const {
  return VCString::FromUTF16(
      QueryText([](wchar_t* buffer, DWORD size) { return Check(GetTempPathW(size, buffer), "GetTempPath"); }));
}

IVCString* WinEnvironment::GetNullDevice() const { return "NUL"_s; }

IVCString* WinEnvironment::GetUserName() const {
  wchar_t name[UNLEN + 1];
  DWORD size = std::size(name);
  Check(GetUserNameW(name, &size), "GetUserName");
  return VCString::FromUTF16(name);
}

IVCString* WinEnvironment::GetHomeDirectory() const { return GetVariable("USERPROFILE"_s, GetNullDevice()); }

IVCString* WinEnvironment::GetAppDataDirectory(const IVCString* relative) const {
  wchar_t folder[MAX_PATH];
  if (!g_getSpecialFolderPath(nullptr, folder, CSIDL_APPDATA, false))
    VCException::Throw("GetAppDataDirectory() failed");
  return Join(VCString::FromUTF16(folder), relative);
}

IVCString* WinEnvironment::GetTempSubdirectory(const IVCString* relative) const {
  return Join(GetTempDirectory(), relative);
}

IVCString* VCEnvironment::PlatformName() { return impl::VCLiteral::Get(kWin32, sizeof(kWin32) - 1); }

}  // namespace dovirederuro::system
