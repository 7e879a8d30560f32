// recording_browser <folder> <argument>...: writes each argument, as UTF-8 between square brackets, into a file of its
// own in the folder, which appears whole.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  const std::wstring name = std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(now.QuadPart);
  const std::filesystem::path file = std::filesystem::path(argv[1]) / name, draft = file.native() + L".draft";
  {
    std::ofstream out(draft, std::ios::binary);
    for (int i = 2; i < argc; ++i) out << '[' << std::filesystem::path(argv[i]).string() << ']';
  }
  std::filesystem::rename(draft, file);
  return 0;
}
