// The sample host: a small application that embeds Vantrell.
//
//   VantrellSample.exe                    opens the window for use, with the sample's extensions
//   VantrellSample.exe --extensions DIR   the same with the extensions in DIR
//   VantrellSample.exe --tour             plays a short tour without anyone's help, and exits 0 when all of it held
//
// It ships beside Vantrell.dll what every host does: the HTML engine, the palette and player libraries, the identity
// library and a stage manager for BVK extensions. Its extensions are in sample\extensions, signed when they were built.

#include <windows.h>

#include <cstdio>
#include <string>

#include "main_window.h"
#include "sample_host.h"
#include "tour.h"

namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

int Usage() {
  std::fprintf(stderr, "usage: VantrellSample [--tour | --extensions FOLDER]\n");
  return 2;
}

int RunForUse(sample::SampleHost& host, sample::MainWindow& window) {
  ShowWindow(window, SW_SHOWDEFAULT);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  host.Stop();
  return 0;
}

int Run(bool tour, fs::path extensions) {
  const fs::path programs = ProgramFolder();
  const fs::path workFolder = fs::temp_directory_path() / ("vantrell-sample-" + std::to_string(GetCurrentProcessId()));
  if (tour) extensions = sample::PrepareTourExtensions(extensions, workFolder);

  sample::SampleHost host({programs, extensions, programs / "sample" / "stage"});
  sample::MainWindow window;
  window.Follow(host);
  if (const int result = host.Start(window)) {
    std::fprintf(stderr, "VantrellSetup answered %d\n", result);
    return 1;
  }
  std::printf("Set up with %zu extensions from %s\n", host.RegisteredCount(), extensions.string().c_str());
  if (!tour) return RunForUse(host, window);

  ShowWindow(window, SW_SHOWNORMAL);
  const bool held = sample::PlayTour(host);
  std::error_code ignored;
  fs::remove_all(workFolder, ignored);
  return held ? 0 : 1;
}

}  // namespace

int main(int count, char** arguments) {
  bool tour = false, ownExtensions = false;
  fs::path extensions = ProgramFolder() / "sample" / "extensions";
  for (int i = 1; i < count; ++i) {
    const std::string argument = arguments[i];
    if (argument == "--tour")
      tour = true;
    else if (argument == "--extensions" && i + 1 < count)
      extensions = fs::absolute(arguments[++i]), ownExtensions = true;
    else
      return Usage();
  }
  // The tour knows only the sample's own extensions.
  if (tour && ownExtensions) return Usage();
  try {
    return Run(tour, extensions);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "VantrellSample: %s\n", error.what());
    return 1;
  }
}
