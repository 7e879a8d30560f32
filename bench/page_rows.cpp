#include <sstream>

#include "bench.h"
#include "support/page.h"

namespace bench {
namespace {

constexpr char kExtension[] = "com.example.bench";
constexpr int kCalls = 50;
constexpr int kBatches = 9;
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

struct PanelHost {
  PanelHost() {
    host.Install(test::PageManifest(kExtension));
    Require(host.Setup() == 0, "set-up failed");
  }

  BenchHost host;
};

// The page times batches of calls itself, and answers them as a JSON array of milliseconds.
Result TimeSynchronousQuery() {
  PanelHost panel;
  test::Page page = test::Page::Open(kExtension);
  const std::string script =
      "(function () { var times = []; for (var b = 0; b < " + std::to_string(kBatches) +
      "; ++b) { var start = new Date().getTime(); for (var i = 0; i < " + std::to_string(kCalls) +
      "; ++i) vantrell.invokeSync('getHostCapabilities'); times.push(new Date().getTime() - start); } "
      "return times; })()";
  page.Run("vantrell.invokeSync('getHostCapabilities')");
  std::istringstream answer(page.Run(script));
  std::vector<double> perCall;
  for (double batch; answer.ignore(1) && answer >> batch;) perCall.push_back(batch / kCalls);
  Require(perCall.size() == kBatches, "the page's times are not a list");
  return {Median(perCall), RunFloor("query " + std::to_string(kBatches * kCalls)), {}};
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
  page.Run("benchLeft = " + std::to_string(kRoundTrips) +
           "; benchNext = function () { if (--benchLeft > 0) vantrell.evalScript('1 + 1', benchNext); "
           "else note('done'); }; benchNext();");
  page.WaitForNotes(1);
  Require(arrivals.size() == kRoundTrips - 1, "the host evaluated " + std::to_string(arrivals.size()) + " scripts");
  return {MedianGap(arrivals), RunFloor("evaluate " + std::to_string(kRoundTrips)), {}};
}

}  // namespace

std::vector<Row> PageRows() {
  return {
      {"a page's synchronous query", "one RPC call that sends to the UI thread", 1.5, TimeSynchronousQuery},
      {"an evalScript round trip", "RPC call, post, WM_COPYDATA back", 1.5, TimeEvalScript},
  };
}

}  // namespace bench
