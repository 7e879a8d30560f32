#include "foundation/system/lazy_function.h"

#include "foundation/system/win32_calls.h"
#include "foundation/thread/monitor.h"

namespace dovirederuro::system {

using VCWin32::CheckFormat;

constinit LazyLibrary LazyLibrary::s_shell32(L"shell32.dll");
constinit LazyLibrary LazyLibrary::s_shlwapi(L"shlwapi.dll");

void* LazyLibrary::Find(const char* entry) {
  constexpr DWORD kFlags = 0;
  thread::VCSynchronized lock(this);
  if (!m_module) {
    m_module = CheckFormat(LoadLibraryExW(m_name, nullptr, kFlags), "LoadLibraryEx('%S', %x) failed", m_name, kFlags);
  }
  return reinterpret_cast<void*>(CheckFormat(GetProcAddress(m_module, entry), "GetProcAddress('%s') failed", entry));
}

}  // namespace dovirederuro::system
