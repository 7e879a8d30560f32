#include "tour.h"

#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "main_window.h"
#include "utf.h"

namespace sample {
namespace {

using Clock = std::chrono::steady_clock;

// Starting an engine process is the slowest thing that a step waits for.
constexpr auto kStepPatience = std::chrono::seconds(30);

// Pumps the host's messages until `condition` holds or the step's time is up.
bool PumpUntil(const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + kStepPatience;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      // Some conditions change without a message, as when a process ends.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return true;
}

// The engine processes that this program has started and that are still running.
int RunningEngines() {
  const HANDLE handle = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const std::unique_ptr<void, decltype(&CloseHandle)> snapshot(handle, CloseHandle);
  int count = 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(handle, &entry); more; more = Process32NextW(handle, &entry)) {
    if (entry.th32ParentProcessID == GetCurrentProcessId() && _wcsicmp(entry.szExeFile, L"ZAVHtmlEngine.exe") == 0)
      ++count;
  }
  return count;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

class Tour {
 public:
  explicit Tour(SampleHost& host) : m_host(host) {}

  bool Play() {
    Step("Load the signed panel, dialog and movie", [&] { return Load(); });
    Step("The panel has the host's script engine evaluate a script", [&] { return Evaluate(); });
    Step("Send an event to the extensions", [&] { return Greet(); });
    Step("The panel signs in", [&] { return SignIn(); });
    Step("Refuse a copy of the panel that was changed after signing", [&] { return RefuseTampered(); });
    Step("Unload them all and terminate", [&] { return UnloadAll(); });
    std::printf("%s: %d of %d steps held\n", m_failed ? "FAILED" : "PASSED", m_held, m_held + m_failed);
    return m_failed == 0;
  }

 private:
  // A step says what it saw in m_outcome, and answers whether that was what it should be.
  void Step(const char* title, const std::function<bool()>& work) {
    std::printf("[%d] %s ... ", m_held + m_failed + 1, title);
    std::fflush(stdout);
    m_outcome.str({});
    m_firstNew = m_host.Heard().size();
    const auto start = Clock::now();
    bool held = false;
    try {
      held = work();
    } catch (const std::exception& error) {
      m_outcome << "threw " << error.what();
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::printf("%s (%s) %.1f s\n", held ? "ok" : "FAILED", m_outcome.str().c_str(), milliseconds / 1000.0);
    std::fflush(stdout);
    ++(held ? m_held : m_failed);
  }

  // The answer `answer` from `extensionId` that came during this step, waiting for it.
  std::optional<HeardEvent> Await(const std::string& answer, const std::string& extensionId) {
    std::optional<HeardEvent> found;
    PumpUntil([&] {
      const std::vector<HeardEvent>& heard = m_host.Heard();
      for (size_t i = m_firstNew; i < heard.size() && !found; ++i)
        if (heard[i].type == kEventPrefix + answer && heard[i].extensionId == extensionId) found = heard[i];
      return found.has_value();
    });
    if (!found) m_outcome << "no " << answer << " from " << extensionId << "; ";
    return found;
  }

  bool Loads(const char* extensionId) {
    const int result = VantrellLoadExtension(extensionId);
    if (result != 0) m_outcome << "loading " << extensionId << " answered " << result << "; ";
    return result == 0;
  }

  bool Load() {
    if (!Loads(kPanelId) || !Loads(kDialogId) || !Loads(kMovieId)) return false;
    const bool movieLoaded = PumpUntil([&] {
      for (const HeardEvent& event : m_host.Heard())
        if (event.type == "com.corlo.tovi.events.ExtensionLoaded" && event.data.find(kMovieId) != std::string::npos)
          return true;
      return false;
    });
    const bool pagesReady = Await("ready", kPanelId) && Await("ready", kDialogId);
    m_outcome << m_host.OpenPanelCount() << " panel open, " << RunningEngines() << " engines, movie "
              << (movieLoaded ? "loaded" : "not loaded");
    return pagesReady && movieLoaded && m_host.OpenPanelCount() == 1;
  }

  bool Evaluate() {
    const std::string expected =
        std::to_string(m_host.RegisteredCount()) + " extensions in " + script::Narrow(MainWindow::kTitle);
    SampleHost::Send(kEvaluate);
    const std::optional<HeardEvent> answer = Await("evaluated", kPanelId);
    if (answer) m_outcome << '"' << answer->data << '"';
    return answer && answer->data == expected;
  }

  bool Greet() {
    const size_t firstRequest = m_host.MovieRequests().size();
    SampleHost::Send(kGreet);
    const std::optional<HeardEvent> answer = Await("greeted", kPanelId);
    const std::string type = kEventPrefix + std::string(kGreet.name);
    const bool movieHeard = PumpUntil([&] {
      const std::vector<std::string>& requests = m_host.MovieRequests();
      for (size_t i = firstRequest; i < requests.size(); ++i)
        if (requests[i].find(type) != std::string::npos) return true;
      return false;
    });
    if (answer) m_outcome << "the panel answered \"" << answer->data << "\", ";
    m_outcome << "the movie " << (movieHeard ? "heard it" : "heard nothing");
    return answer && answer->data == "Heard: " + std::string(kGreet.data) && movieHeard;
  }

  bool SignIn() {
    SampleHost::Send(kSignIn);
    const std::optional<HeardEvent> answer = Await("signedIn", kPanelId);
    if (answer) m_outcome << "as \"" << answer->data << '"';
    return answer && !answer->data.empty();
  }

  bool RefuseTampered() {
    const int result = VantrellLoadExtension(kTamperedId);
    m_outcome << "loading it answered " << result
              << (result == VantrellErrorCode_invalidSignature ? ", invalidSignature" : "");
    return result == VantrellErrorCode_invalidSignature;
  }

  bool UnloadAll() {
    for (const char* extensionId : {kPanelId, kDialogId, kMovieId}) {
      if (const int result = VantrellUnloadExtension(extensionId)) {
        m_outcome << "unloading " << extensionId << " answered " << result << "; ";
        return false;
      }
    }
    const bool closed = PumpUntil([&] { return m_host.OpenPanelCount() == 0; });
    m_host.Stop();
    const bool enginesEnded = PumpUntil([] { return RunningEngines() == 0; });
    m_outcome << (closed ? "panel closed" : "panel still open") << ", " << RunningEngines() << " engines left";
    return closed && enginesEnded;
  }

  SampleHost& m_host;
  std::ostringstream m_outcome;
  size_t m_firstNew = 0;
  int m_held = 0, m_failed = 0;
};

}  // namespace

std::filesystem::path PrepareTourExtensions(const std::filesystem::path& shipped,
                                            const std::filesystem::path& workFolder) {
  namespace fs = std::filesystem;
  const fs::path extensions = workFolder / "extensions";
  fs::create_directories(extensions);
  fs::copy(shipped, extensions, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  const fs::path tampered = extensions / "tampered";
  fs::copy(shipped / "panel", tampered, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string manifest = Read(tampered / "tovi" / "manifest.xml");
  Replace(manifest, kPanelId, kTamperedId);
  Replace(manifest, "<Menu>Sample panel</Menu>", "<Menu>Sample panel, changed after signing</Menu>");
  std::ofstream(tampered / "tovi" / "manifest.xml", std::ios::binary) << manifest;
  return extensions;
}

bool PlayTour(SampleHost& host) { return Tour(host).Play(); }

}  // namespace sample
