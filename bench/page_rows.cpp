#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>

#include "bench.h"
#include "support/page.h"

namespace bench {
namespace {

constexpr char kExtension[] = "com.example.bench";
constexpr int kQueries = 400;
constexpr int kRoundTrips = 200;
// The first calls bind and warm up.
constexpr int kWarmUp = 10;
constexpr int kTurns = 5;

// The median in milliseconds of the page's times after the warm-up, which it gives in microseconds between blanks.
double MedianOfPageTimes(const std::string& text, size_t count) {
  std::istringstream numbers(text);
  std::vector<double> times;
  for (double microseconds; numbers >> microseconds;) times.push_back(microseconds / 1000);
  Require(times.size() == count, "the page gave " + std::to_string(times.size()) + " times");
  Require(std::ranges::all_of(times, [](double time) { return time > 0; }), "the page gave a time of 0");
  return Median({times.begin() + kWarmUp, times.end()});
}

// Serves the UI thread as a host's message loop and the floor's server do, until `done`. The tests' pump looks at the
// page's report files before each message, which would put a file system call in the way of every call of the row;
// here the look comes only now and then.
void ServeUntil(const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kLookEvery = std::chrono::milliseconds(20);
  const auto deadline = Clock::now() + std::chrono::minutes(2);
  for (auto nextLook = Clock::now();;) {
    if (Clock::now() >= nextLook) {
      if (done()) return;
      Require(Clock::now() < deadline, "the page did not finish");
      nextLook = Clock::now() + kLookEvery;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookEvery.count(), QS_ALLINPUT);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// Runs bin/bench_floor.exe with `arguments`, which prints its median.
double RunFloor(const std::string& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reading = nullptr, writing = nullptr;
  Require(CreatePipe(&reading, &writing, &inherited, 0), "no pipe");
  const std::shared_ptr<void> output(reading, CloseHandle);
  std::shared_ptr<void> input(writing, CloseHandle);
  SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writing;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION floor{};
  std::string commandLine = "\"Z:" VANTRELL_BINARY_DIR "/bin/bench_floor.exe\" " + arguments;
  Require(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &floor),
          "bench_floor.exe did not start");
  const std::shared_ptr<void> process(floor.hProcess, CloseHandle), thread(floor.hThread, CloseHandle);
  input.reset();  // so that the pipe ends with the floor
  std::string text;
  char buffer[256];
  for (DWORD count; ReadFile(reading, buffer, sizeof buffer, &count, nullptr) && count;) text.append(buffer, count);
  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.get(), &code);
  Require(code == 0 && !text.empty(), "bench_floor.exe " + arguments + " failed");
  return std::stod(text);
}

// The medians of kTurns runs of each, in turns.
Result InTurns(const std::function<double()>& library, const std::string& floorArguments) {
  return CompareMeasured(kTurns, library, [&] { return RunFloor(floorArguments); });
}

struct PanelHost {
  PanelHost() {
    host.Install(test::PageManifest(kExtension));
    Require(host.Setup() == 0, "set-up failed");
  }

  BenchHost host;
};

// Both rows are timed at the engine's RPC client, where the floor's bare client is timed: from the call of the stub to
// its return, or for evalScript to the arrival of the WM_COPYDATA that brings the result. That holds all the library's
// work, from its RPC procedure and caller check through the UI thread, the host and the content view to the text's way
// back, and leaves out only the page's own JScript and its COM dispatch to the engine, which the floor has no part of.
// The host still counts the calls that reach it, so that no call is timed that did not do the whole work, but it keeps
// no record of them: that is the test host's own bookkeeping.
Result TimeSynchronousQuery() {
  PanelHost panel;
  size_t answered = 0;
  test::Page page = test::Page::Open(kExtension);
  panel.host.GetHostCapabilities.records = false;
  panel.host.GetHostCapabilities = [&](VantrellHostCapabilities* outCapabilities) {
    ++answered;
    *outCapabilities = panel.host.capabilities;
    return 0;
  };
  return InTurns(
      [&] {
        answered = 0;
        const int order = page.Start(
            "benchTimes = []; for (var i = 0; i < " + std::to_string(kQueries) +
            "; ++i) { vantrell.invokeSync('getHostCapabilities'); benchTimes.push(engine.lastCallMicroseconds()); } "
            "benchTimes.join(' ')");
        ServeUntil([&] { return page.HasFinished(order); });
        const std::string times = page.Finish(order);
        Require(answered == kQueries, "the host answered " + std::to_string(answered) + " queries");
        return MedianOfPageTimes(times, kQueries);
      },
      "query " + std::to_string(kQueries));
}

Result TimeEvalScript() {
  PanelHost panel;
  size_t evaluated = 0;
  panel.host.EvalScript.records = false;
  panel.host.EvalScript = [&](const char*, const char*, const char** outResult) {
    ++evaluated;
    *outResult = "2";
    return 0;
  };
  test::Page page = test::Page::Open(kExtension);
  size_t chains = 0;
  return InTurns(
      [&] {
        evaluated = 0;
        const int order = page.Start(
            "benchTimes = []; benchLeft = " + std::to_string(kRoundTrips) +
            "; benchNext = function (result) { if (result) benchTimes.push(engine.lastTextMicroseconds()); "
            "if (benchLeft-- > 0) vantrell.evalScript('1 + 1', benchNext); else note(benchTimes.join(' ')); }; "
            "benchNext();");
        ++chains;
        ServeUntil([&] { return page.Notes().size() >= chains; });
        page.Finish(order);
        const std::string times = page.Notes().back();
        Require(evaluated == kRoundTrips, "the host evaluated " + std::to_string(evaluated) + " scripts");
        return MedianOfPageTimes(times, kRoundTrips);
      },
      "evaluate " + std::to_string(kRoundTrips));
}

}  // namespace

std::vector<Row> PageRows() {
  return {
      {"a page's synchronous query", "one RPC call that sends to the UI thread", 1.25, TimeSynchronousQuery},
      {"an evalScript round trip", "RPC call, post, WM_COPYDATA back", 1.25, TimeEvalScript},
  };
}

}  // namespace bench
