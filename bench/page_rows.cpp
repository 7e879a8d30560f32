#include "bench.h"
#include "support/page.h"

namespace bench {
namespace {

constexpr char kExtension[] = "com.example.bench";
constexpr int kQueries = 400;
constexpr int kRoundTrips = 200;
// The first calls bind and warm up.
constexpr int kWarmUp = 10;

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// The median time between two of `arrivals`, after the warm-up.
double MedianGap(const std::vector<LONGLONG>& arrivals) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> gaps;
  for (size_t i = kWarmUp + 1; i < arrivals.size(); ++i)
    gaps.push_back(1000.0 * (arrivals[i] - arrivals[i - 1]) / frequency.QuadPart);
  return Median(gaps);
}

// Runs bin/bench_floor.exe with `arguments`, which prints its median.
double RunFloor(const std::string& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reading = nullptr, writing = nullptr;
  Require(CreatePipe(&reading, &writing, &inherited, 0), "no pipe");
  SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writing;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION floor{};
  std::string commandLine = "\"Z:" VANTRELL_BINARY_DIR "/bin/bench_floor.exe\" " + arguments;
  const bool started =
      CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &floor);
  CloseHandle(writing);
  std::string output;
  char buffer[256];
  for (DWORD count; ReadFile(reading, buffer, sizeof buffer, &count, nullptr) && count;) output.append(buffer, count);
  CloseHandle(reading);
  Require(started, "bench_floor.exe did not start");
  WaitForSingleObject(floor.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(floor.hProcess, &code);
  CloseHandle(floor.hProcess);
  CloseHandle(floor.hThread);
  Require(code == 0 && !output.empty(), "bench_floor.exe " + arguments + " failed");
  return std::stod(output);
}

// The medians of three runs of each, in turns.
Result InTurns(const std::function<double()>& library, const std::string& floorArguments) {
  std::vector<double> libraryTimes, floorTimes;
  for (int i = 0; i < 3; ++i) {
    libraryTimes.push_back(library());
    floorTimes.push_back(RunFloor(floorArguments));
  }
  return {Median(libraryTimes), Median(floorTimes), {}};
}

struct PanelHost {
  PanelHost() {
    host.Install(test::PageManifest(kExtension));
    Require(host.Setup() == 0, "set-up failed");
  }

  BenchHost host;
};

// The host's GetHostCapabilities notes when each query of the page's loop reaches the UI thread, as the floor's does.
Result TimeSynchronousQuery() {
  PanelHost panel;
  std::vector<LONGLONG> arrivals;
  test::Page page = test::Page::Open(kExtension);
  panel.host.GetHostCapabilities = [&](VantrellHostCapabilities* outCapabilities) {
    arrivals.push_back(Now());
    *outCapabilities = panel.host.capabilities;
    return 0;
  };
  return InTurns(
      [&] {
        arrivals.clear();
        page.Run("for (var i = 0; i < " + std::to_string(kQueries) +
                 "; ++i) vantrell.invokeSync('getHostCapabilities');");
        Require(arrivals.size() == kQueries, "the host answered " + std::to_string(arrivals.size()) + " queries");
        return MedianGap(arrivals);
      },
      "query " + std::to_string(kQueries));
}

// The host's EvalScript notes when each script of the page's chain reaches it.
Result TimeEvalScript() {
  PanelHost panel;
  std::vector<LONGLONG> arrivals;
  panel.host.EvalScript = [&](const char*, const char*, const char** outResult) {
    arrivals.push_back(Now());
    *outResult = "2";
    return 0;
  };
  test::Page page = test::Page::Open(kExtension);
  size_t chains = 0;
  return InTurns(
      [&] {
        arrivals.clear();
        page.Run("benchLeft = " + std::to_string(kRoundTrips) +
                 "; benchNext = function () { if (--benchLeft > 0) vantrell.evalScript('1 + 1', benchNext); "
                 "else note('done'); }; benchNext();");
        page.WaitForNotes(++chains);
        Require(arrivals.size() == kRoundTrips - 1,
                "the host evaluated " + std::to_string(arrivals.size()) + " scripts");
        return MedianGap(arrivals);
      },
      "evaluate " + std::to_string(kRoundTrips));
}

}  // namespace

std::vector<Row> PageRows() {
  return {
      {"a page's synchronous query", "one RPC call that sends to the UI thread", 1.5, TimeSynchronousQuery},
      {"an evalScript round trip", "RPC call, post, WM_COPYDATA back", 1.5, TimeEvalScript},
  };
}

}  // namespace bench
