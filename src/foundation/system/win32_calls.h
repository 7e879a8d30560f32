// Win32 calls that throw instead of failing: a VCSysError of the class that suits the last error, naming the call.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/owned.h"
#include "foundation/base/win32.h"
#include "foundation/system/sys_error.h"

namespace dovirederuro::system {

// Empty is null, never INVALID_HANDLE_VALUE.
using OwnedHandle = Owned<HANDLE, ::CloseHandle>;
using OwnedModule = Owned<HMODULE, ::FreeLibrary>;

inline HANDLE HandleOrInvalid(const OwnedHandle& handle) { return handle ? handle.get() : INVALID_HANDLE_VALUE; }

namespace VCWin32 {

// The result of any call that fails with zero or null: Check(::SetEvent(event), "SetEvent").
template <class Result>
Result Check(Result result, const char* call) {
  if (!result) VCSysError::ThrowWin32Call(call, ::GetLastError());
  return result;
}

// Check, with a message that names the call's arguments.
template <class Result>
Result CheckFormat(Result result, const char* format, const auto&... arguments) {
  if (!result) VCSysError::ThrowWin32Format(::GetLastError(), format, arguments...);
  return result;
}

// The text of a call that fills (buffer, size) and answers its length, or the size it needs when that is more.
std::wstring QueryText(const auto& call) {
  std::wstring text(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = text.size();
    text.resize(call(text.data(), size));
    if (text.size() < size) return text;
  }
}

void CloseHandle(HANDLE handle);
// Within this process, with the same access.
OwnedHandle DuplicateHandle(HANDLE handle, bool inheritable);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

OwnedHandle CreateFile(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags);
// These two answer the bytes transferred.
int ReadFile(HANDLE file, void* destination, int count);
int WriteFile(HANDLE file, const void* source, int count, OVERLAPPED* place = nullptr);
int64_t GetFileSizeEx(HANDLE file);

// Keeps the module that holds this code loaded.
OwnedModule RetainThisLibrary();
// The same until the process ends, for code that another library may call at any time.
void PinThisLibrary() noexcept;

// Whole milliseconds: INFINITE beyond the signed 32-bit range, 0 for a time that is not positive.
DWORD SecondsToMillis(double seconds);
// Seconds since 1970-01-01 00:00 UTC.
double FileTimeToSeconds(DWORD low, DWORD high);

}  // namespace VCWin32
}  // namespace dovirederuro::system
