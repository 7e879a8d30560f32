// An engine that behaves as its extension's id says: "dies" ends at once, "silent" never calls or opens a window, and
// any other leaves the work to a child process, the real.exe beside it, which "slow" makes take each text only after a
// tenth of a second.

#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::wstring line = GetCommandLineW();
  if (line.find(L" dies ") != line.npos) return 1;
  if (line.find(L" silent ") != line.npos) {
    GetQueueStatus(QS_ALLINPUT);  // With a queue, it can be told to quit, and will not.
    Sleep(INFINITE);
  }

  if (line.find(L" slow ") != line.npos) SetEnvironmentVariableW(L"ENGINE_TEXT_DELAY_MS", L"100");
  const std::wstring real = line.substr(1, line.find(L"ZAVHtmlEngine.exe") - 1) + L"real.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION child;
  if (!CreateProcessW(real.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
    return 1;
  return WaitForSingleObject(child.hProcess, INFINITE);
}
