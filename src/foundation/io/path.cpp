#include "foundation/io/path.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <string>

#include "foundation/system/lazy_function.h"
#include "foundation/system/win32_calls.h"

namespace dovirederuro::io::VCPath {

using namespace base;
using namespace data;
using namespace system;
using VCWin32::Check;
using VCWin32::CheckFormat;

namespace {

constinit LazyFunction<decltype(PathCanonicalizeW)> g_canonicalize(LazyLibrary::s_shlwapi, "PathCanonicalizeW");
constinit LazyFunction<decltype(PathCombineW)> g_combine(LazyLibrary::s_shlwapi, "PathCombineW");
constinit LazyFunction<decltype(PathFileExistsW)> g_fileExists(LazyLibrary::s_shlwapi, "PathFileExistsW");
constinit LazyFunction<decltype(PathFindFileNameW)> g_findFileName(LazyLibrary::s_shlwapi, "PathFindFileNameW");
constinit LazyFunction<decltype(PathIsDirectoryW)> g_isDirectory(LazyLibrary::s_shlwapi, "PathIsDirectoryW");
constinit LazyFunction<decltype(PathRemoveBackslashW)> g_removeBackslash(LazyLibrary::s_shlwapi,
                                                                         "PathRemoveBackslashW");
constinit LazyFunction<decltype(PathRemoveFileSpecW)> g_removeFileSpec(LazyLibrary::s_shlwapi, "PathRemoveFileSpecW");

const wchar_t* UnitsOf(const IVCString* path) { return NotNull(path)->UTF16(); }

void UseBackslashes(wchar_t* path) { std::replace(path, path + std::wcslen(path), L'/', L'\\'); }

// Handed a longer path, the shell's functions may cut it short or overrun their result instead of failing.
bool FitsShell(const IVCString* path) { return path->Length() < MAX_PATH; }

// PathCombine knows a root and the end of a folder only by their backslashes.
std::wstring CombinableForm(std::wstring units) {
  if (units.starts_with(L'/') || units.ends_with(L'/')) UseBackslashes(units.data());
  return units;
}

// Windows opens the device whatever follows the first dot, and after blanks.
bool IsDeviceName(std::wstring_view name) {
  std::wstring stem(name.substr(0, name.find(L'.')));
  stem.erase(stem.find_last_not_of(L' ') + 1);
  CharUpperBuffW(stem.data(), stem.size());
  if (stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")))
    return std::wstring_view(L"0123456789\u00b9\u00b2\u00b3").find(stem[3]) != stem.npos;
  return stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL" || stem == L"CONIN$" ||
         stem == L"CONOUT$";
}

util::IVCDate* DateOf(const FILETIME& time) {
  return util::Date::ValueOf(VCWin32::FileTimeToSeconds(time.dwLowDateTime, time.dwHighDateTime));
}

}  // namespace

bool IsPlainName(std::wstring_view name) {
  return !name.empty() && name.find_first_of(LR"(/\:*?"<>|)") == name.npos && std::ranges::min(name) >= L' ' &&
         !name.ends_with(L'.') && !name.ends_with(L' ') && !IsDeviceName(name);
}

IVCString* GetFullPath(const IVCString* path) {
  const wchar_t* units = UnitsOf(path);
  return VCString::FromUTF16(VCWin32::QueryText([&](wchar_t* buffer, DWORD size) {
    return CheckFormat(GetFullPathNameW(units, size, buffer, nullptr), "GetFullPathName('%S') failed", units);
  }));
}

IVCString* Combine(const IVCString* base, const IVCString* relative) {
  return Combine(base, NotNull(relative)->ToUTF16());
}

IVCString* Combine(const IVCString* base, std::wstring_view relative) {
  const std::wstring first = CombinableForm(NotNull(base)->ToUTF16());
  const std::wstring second = CombinableForm(std::wstring(relative));
  wchar_t result[MAX_PATH];
  if (!FitsShell(base) || relative.size() >= MAX_PATH || !g_combine(result, first.c_str(), second.c_str())) {
    VCException::Throw("PathCombine('%@, %@') failed", VCString::FromUTF16(first), VCString::FromUTF16(second));
  }
  UseBackslashes(result);
  return VCString::FromUTF16(result);
}

IVCString* GetDirectory(const IVCString* path) {
  if (NotNull(path)->IsEmpty()) return VCString::Empty();
  wchar_t result[MAX_PATH];
  if (!FitsShell(path) || !g_canonicalize(result, path->UTF16())) {
    VCException::Throw("PathCanonicalize('%@') failed", path);
  }
  UseBackslashes(result);
  g_removeBackslash(result);
  g_removeFileSpec(result);
  return VCString::FromUTF16(result);
}

IVCString* GetFileName(const IVCString* path) {
  std::wstring_view name = g_findFileName(UnitsOf(path));
  if (name.ends_with(L'\\') || name.ends_with(L'/')) name.remove_suffix(1);
  return VCString::FromUTF16(name);
}

bool Exists(const IVCString* path) { return g_fileExists(UnitsOf(path)); }

bool IsDirectory(const IVCString* path) { return g_isDirectory(UnitsOf(path)); }

util::IVCDate* GetLastWriteTime(const IVCString* path) {
  const wchar_t* units = UnitsOf(path);
  WIN32_FILE_ATTRIBUTE_DATA file;
  CheckFormat(GetFileAttributesExW(units, GetFileExInfoStandard, &file), "GetFileAttributesEx('%S') failed", units);
  return DateOf(file.ftLastWriteTime);
}

IVCMutableList* ListDirectory(const IVCString* directory) {
  const std::wstring pattern = NotNull(directory)->ToUTF16() + L"/*";
  WIN32_FIND_DATAW entry;
  const HANDLE handle = FindFirstFileW(pattern.c_str(), &entry);
  CheckFormat(handle != INVALID_HANDLE_VALUE, "FindFirstFileW('%S') failed", pattern);
  const Owned<HANDLE, FindClose> search(handle);

  IVCMutableList* names = MutableList::New();
  do {
    const std::wstring_view name = entry.cFileName;
    if (name != L"." && name != L"..") names->Add(VCString::FromUTF16(name));
  } while (FindNextFileW(search.get(), &entry));
  Check(GetLastError() == ERROR_NO_MORE_FILES, "FindNextFile");
  return names;
}

void CreateDirectory(const IVCString* path) {
  if (IsDirectory(path)) return;
  const wchar_t* fullPath = GetFullPath(path)->UTF16();
  const int error = SHCreateDirectoryExW(nullptr, fullPath, nullptr);
  // Someone else may have made it meanwhile.
  if (error != ERROR_SUCCESS && !IsDirectory(path)) {
    VCSysError::ThrowWin32Format(error, "SHCreateDirectory('%S') failed", fullPath);
  }
}

IVCMutableData* ReadFile(const IVCString* path, bool lock, int64_t maxBytes, util::IVCDate** lastWriteTime) {
  const OwnedHandle file = VCWin32::CreateFile(UnitsOf(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  OVERLAPPED start = {};
  if (lock) Check(LockFileEx(file.get(), 0, 0, MAXDWORD, MAXDWORD, &start), "LockFileEx");

  const int64_t size = VCWin32::GetFileSizeEx(file.get());
  if (size > std::min<int64_t>(maxBytes, INT32_MAX)) VCException::Throw("File '%@' too large (size=%lld)", path, size);
  if (lastWriteTime) {
    FILETIME written;
    Check(GetFileTime(file.get(), nullptr, nullptr, &written), "GetFileTime");
    *lastWriteTime = DateOf(written);
  }
  IVCMutableData* bytes = MutableData::New(size);
  // The file may have shrunk since it was measured.
  bytes->SetLength(VCWin32::ReadFile(file.get(), bytes->MutableBytes(), size));

  if (lock) Check(UnlockFile(file.get(), 0, 0, MAXDWORD, MAXDWORD), "UnlockFile");
  return bytes;
}

}  // namespace dovirederuro::io::VCPath
