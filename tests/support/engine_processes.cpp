#include "support/engine_processes.h"

#include <tlhelp32.h>

#include <cwchar>
#include <memory>

namespace test {

std::vector<DWORD> RunningEngines() {
  const std::shared_ptr<void> snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0), CloseHandle);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  std::vector<DWORD> engines;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID == GetCurrentProcessId() && !std::wcscmp(entry.szExeFile, L"ZAVHtmlEngine.exe"))
      engines.push_back(entry.th32ProcessID);
  }
  return engines;
}

}  // namespace test
