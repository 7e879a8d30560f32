// recording_browser <file> <argument>...: writes each argument into the file, as UTF-8 between square brackets. When
// the file is a folder, the record is a new file in it, named after the browser's process.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
  std::filesystem::path file = argv[1];
  if (std::filesystem::is_directory(file)) file /= std::to_wstring(GetCurrentProcessId());
  const std::filesystem::path draft = file.native() + L".draft";
  {
    std::ofstream out(draft, std::ios::binary);
    for (int i = 2; i < argc; ++i) out << '[' << std::filesystem::path(argv[i]).string() << ']';
  }
  std::filesystem::rename(draft, file);
  return 0;
}
