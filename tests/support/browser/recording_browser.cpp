// recording_browser <file> <argument>...: writes each argument into the file, as UTF-8 between square brackets.
#include <filesystem>
#include <fstream>

int wmain(int argc, wchar_t** argv) {
  const std::filesystem::path file = argv[1], draft = file.native() + L".draft";
  {
    std::ofstream out(draft, std::ios::binary);
    for (int i = 2; i < argc; ++i) out << '[' << std::filesystem::path(argv[i]).string() << ']';
  }
  std::filesystem::rename(draft, file);
  return 0;
}
