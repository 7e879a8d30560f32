#include "foundation/system/win32_calls.h"

namespace dovirederuro::system::VCWin32 {

void CloseHandle(HANDLE handle) { Check(::CloseHandle(handle), "CloseHandle"); }

OwnedHandle DuplicateHandle(HANDLE handle, bool inheritable) {
  const HANDLE self = ::GetCurrentProcess();
  HANDLE duplicate = nullptr;
  Check(::DuplicateHandle(self, handle, self, &duplicate, 0, inheritable, DUPLICATE_SAME_ACCESS), "DuplicateHandle");
  return OwnedHandle(duplicate);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  const DWORD result = ::WaitForSingleObject(handle, milliseconds);
  Check(result != WAIT_FAILED, "WaitForSingleObject");
  return result;
}

OwnedHandle CreateFile(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags) {
  const HANDLE file = ::CreateFileW(path, access, sharing, nullptr, disposition, flags, nullptr);
  CheckFormat(file != INVALID_HANDLE_VALUE, "CreateFile('%S') failed", path);
  return OwnedHandle(file);
}

int ReadFile(HANDLE file, void* destination, int count) {
  base::VCCheck::Length(destination, count);
  DWORD read = 0;
  Check(::ReadFile(file, destination, count, &read, nullptr), "ReadFile");
  return read;
}

int WriteFile(HANDLE file, const void* source, int count, OVERLAPPED* place) {
  base::VCCheck::Length(source, count);
  DWORD written = 0;
  Check(::WriteFile(file, source, count, &written, place), "WriteFile");
  return written;
}

int64_t GetFileSizeEx(HANDLE file) {
  LARGE_INTEGER size;
  Check(::GetFileSizeEx(file, &size), "GetFileSizeEx");
  return size.QuadPart;
}

OwnedModule RetainThisLibrary() {
  HMODULE library = nullptr;
  const auto* address = reinterpret_cast<const wchar_t*>(&RetainThisLibrary);
  Check(::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &library), "GetModuleHandleEx");
  return OwnedModule(library);
}

void PinThisLibrary() noexcept {
  HMODULE library = nullptr;
  const auto* address = reinterpret_cast<const wchar_t*>(&PinThisLibrary);
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &library);
}

DWORD SecondsToMillis(double seconds) {
  const double milliseconds = seconds * 1000;
  if (milliseconds > INT32_MAX) return INFINITE;
  return milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0;
}

double FileTimeToSeconds(DWORD low, DWORD high) {
  constexpr double kSecondsFrom1601To1970 = 11644473600.0;
  return high * 429.4967296 + low / 1e7 - kSecondsFrom1601To1970;
}

}  // namespace dovirederuro::system::VCWin32
