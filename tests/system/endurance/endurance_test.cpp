// A long day in a host's process, squeezed: the library is loaded once, then set up and terminated round after round
// while its panels load, talk, sign in and unload, its movies call it, their engines are killed or hang at random
// moments, other threads dispatch events and a stranger process floods the library's message windows. It ends with
// FreeLibrary, and must have left nothing behind that grows with the number of rounds. (Once a page has asked the
// identity library for a token, that library may answer at any later time, and so the library stays loaded for good.)
//
// The run is seeded: its seed is printed, and VANTRELL_ENDURANCE_SEED replays its choices. The timing of the threads is
// the machine's, so a replay takes the same decisions but not always at the same moments.
// VANTRELL_ENDURANCE_ROUNDS sets the number of rounds after the warm-up.
//
// Some parties of the mix are parts of their own, each judged by checks of its own whose failures begin with the part's
// name in square brackets; VANTRELL_ENDURANCE_WITHOUT leaves out those named in it, as in "poster,jumper".

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/host/request_limits.h"
#include "platform/html_engine.h"
#include "support/default_browser.h"
#include "support/engine_processes.h"
#include "support/extension_calls.h"
#include "support/fake_host.h"
#include "support/host_players.h"
#include "support/message_loop.h"
#include "support/stranger.h"
#include "system/endurance/holdings.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRounds = 7;
constexpr int kStepsPerRound = 36;
constexpr int kDispatchers = 2;
// The host's other threads dispatch only while fewer of their events than this wait for its UI thread. A host that
// dispatches faster than that thread delivers builds a backlog without end, and all that it asks of the thread then
// waits behind it: on a loaded machine, an event to the page with many listeners, before the run had hung its engine,
// cost the UI thread some 75 ms, the dispatchers raised about 75 a second, and at a round's end hundreds to thousands
// were waiting, so that the host's question to the witness waited longer than the 20 s given to its answer.
constexpr int kDispatchedWaiting = 32;
// An engine that doesn't quit when told is given a second before it is ended, also one that hangs. A call that keeps
// the host's thread for longer than this has waited for something that it should not.
constexpr auto kLongestCall = 5s;
// A page's call waits until the host's thread has worked off all that the page posted before it, at most a bound's
// worth, which takes under a second on a quiet machine and ten times as long on a loaded one. Longer, and something
// other than the backlog held it.
constexpr auto kLongestBacklog = 60s;
// For the default number of rounds, and in proportion for others. Far beyond what the rounds take on a quiet machine; a
// loaded one may reach it, and the round that it cuts short is judged only by what it leaves behind.
constexpr auto kTimeCap = 80s;

// Panels in palettes that the host lends, which must be closed before terminate, and in windows of the library's own,
// which may still be open then. A talking page asks now and then for one of the latter to open; a sign-in page signs in
// again and again. Movies are extensions that the host's player plays.
constexpr const char* kPalettePanels[] = {"palette.a", "palette.b"};
constexpr const char* kOwnPanels[] = {"own.a", "own.b", "own.c"};
constexpr const char* kSignInPanels[] = {"sign-in.a", "sign-in.b"};
constexpr const char* kMovies[] = {"movie.a", "movie.b"};
// Pages that speak for others: they raise the events that only the host or the library may raise, and use the sign-in
// pages' connections.
constexpr const char* kForgers[] = {"forger.a"};
// A page with many listeners of the host's events, whose engine the run hangs as soon as the page has them all.
constexpr const char* kListeners[] = {"listeners.a"};
constexpr int kListenersPerPage = 50;
using Panels = std::span<const char* const>;

// The parts of the mix, which the steps neither load nor unload. The poster floods its panel's title with large texts,
// and measures how long its next call waits behind them. The jumper asks again and again for sign-in jumps that open
// the browser, on references that are not its own. The destroyer is a stranger that sends the panels' content views
// the messages that would end a window, and the witness a page that must still hear the host at the end of every round.
constexpr char kPoster[] = "poster", kJumper[] = "jumper", kDestroyer[] = "destroyer";
constexpr char kPosterPanel[] = "poster.a", kJumperPanel[] = "jumper.a", kWitnessPanel[] = "witness.a";
constexpr int kTitlesPerBurst = 32;
// A movie that, in one script call, dispatches events of 1 MiB, opens sign-in connections, adds jobs with titles of
// 16 KiB and starts the browser, as many of each as it is let. Then it closes the connections and removes the jobs that
// it has, as a movie does that is done with them: both outlive its unload by design.
constexpr char kFloodingMovie[] = "flooding movie", kFloodingMoviePanel[] = "flood.a";
constexpr int kFloodEvents = 32, kFloodConnections = 1000, kFloodJobs = 300, kFloodBrowserStarts = 12;
constexpr char kMovieBrowserUrl[] = "https://movie.example.test/";
// A panel that starts on an event of the host's but cannot load, since the host lends it no palette. The host raises a
// run of that event with large data, and the library may keep only a few of them for it.
constexpr char kBrokenStartOn[] = "broken start-on", kBrokenStartOnPanel[] = "broken.a";
constexpr char kStartOnEvent[] = "endurance.start";
constexpr int kStartOnEvents = 64;
constexpr size_t kStartOnEventBytes = 256 * 1024;
// What the library may keep of that run: far beyond a few events, far below the run.
constexpr size_t kStartOnEventsKept = 16 * kStartOnEventBytes;

bool IsInTheMix(const char* part) {
  const char* without = std::getenv("VANTRELL_ENDURANCE_WITHOUT");
  if (!without) return true;
  for (const std::string_view name : std::views::split(std::string_view(without), ',') |
                                         std::views::transform([](auto range) { return std::string_view(range); })) {
    if (name == part) return false;
  }
  return true;
}

// Tells the test which engine a page of a part has, as "<panel> <engine id>", when it is at work.
std::string Ready(const char* panel) {
  return std::string("vantrell.dispatchEvent(\"endurance.ready\", \"") + panel + " \" + engine.id);";
}

unsigned NumberFromEnvironment(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

template <class T>
const T& PickFrom(std::mt19937& random, const std::vector<T>& choices) {
  return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)];
}

// The exports in use, found by name, so that the library can be unloaded inside the test.
struct Library {
  explicit Library(HMODULE module)
      : Setup(Find<decltype(&VantrellSetup)>(module, "VantrellSetup")),
        Terminate(Find<decltype(&VantrellTerminate)>(module, "VantrellTerminate")),
        LoadExtension(Find<decltype(&VantrellLoadExtension)>(module, "VantrellLoadExtension")),
        UnloadExtension(Find<decltype(&VantrellUnloadExtension)>(module, "VantrellUnloadExtension")),
        AddEventListener(Find<decltype(&VantrellAddEventListener)>(module, "VantrellAddEventListener")),
        DispatchEvent(Find<decltype(&VantrellDispatchEvent)>(module, "VantrellDispatchEvent")),
        ExtensionCall(Find<decltype(&VantrellExtensionCall)>(module, "VantrellExtensionCall")),
        GetJobs(Find<decltype(&VantrellGetJobs)>(module, "VantrellGetJobs")),
        PurgeJobs(Find<decltype(&VantrellPurgeJobs)>(module, "VantrellPurgeJobs")) {}

  bool IsComplete() const {
    return Setup && Terminate && LoadExtension && UnloadExtension && AddEventListener && DispatchEvent &&
           ExtensionCall && GetJobs && PurgeJobs;
  }

  template <class Function>
  static Function Find(HMODULE module, const char* name) {
    return std::bit_cast<Function>(GetProcAddress(module, name));
  }

  decltype(&VantrellSetup) Setup;
  decltype(&VantrellTerminate) Terminate;
  decltype(&VantrellLoadExtension) LoadExtension;
  decltype(&VantrellUnloadExtension) UnloadExtension;
  decltype(&VantrellAddEventListener) AddEventListener;
  decltype(&VantrellDispatchEvent) DispatchEvent;
  decltype(&VantrellExtensionCall) ExtensionCall;
  decltype(&VantrellGetJobs) GetJobs;
  decltype(&VantrellPurgeJobs) PurgeJobs;
};

// A page that talks on its own, in a seeded order: queries, scripts for the host, events both ways, a listener that
// comes and goes, a request to open a panel of the library's own and, now and then, its own close.
std::string TalkingPage(unsigned seed, const std::string& opens) {
  return "<html><head><script>var state = " + std::to_string(seed % 65536) + ", opens = \"" + opens + R"(";
    function pick(count) {
      state = (state * 69069 + 1) % 4294967296;
      return Math.floor(state / 4294967296 * count);
    }
    function quiet() {}
    var actions = [
      function () { vantrell.invokeSync("getHostEnvironment"); },
      function () { vantrell.invokeSync("getExtensions"); },
      function () { vantrell.invokeSync("getBundleId"); },
      function () { vantrell.evalScript("1 + 1", quiet); },
      function () { vantrell.dispatchEvent("endurance.page", engine.id); },
      function () { vantrell.addEventListener("endurance.page", quiet); },
      function () { vantrell.removeEventListener("endurance.page", quiet); },
      function () { vantrell.invokeSync("requestOpenExtension", {extensionId: opens}); }
    ];
    vantrell.addEventListener("endurance.host", function () {
      if (pick(4) == 0) vantrell.evalScript("heard", quiet);
    });
    setInterval(function () {
      try {
        if (pick(80) == 0) vantrell.invokeSync("closeExtension");
        else actions[pick(actions.length)]();
      } catch (error) {
      }
    }, 10);
  </script></head><body>Endurance</body></html>)";
}

// A page that connects, signs in, fetches a token, tells the host that it has one and disconnects, round and round,
// through the identity library.
std::string SignInPage() {
  return R"(<html><head><script>
    var request = {clientId: "client", clientSecret: "secret", userAccountGuid: "account-1",
                   serviceAccountGuid: "service", scope: "scope"};
    vantrell.addEventListener("com.corlo.tovi.events.internal.olk.FetchAccessToken", function (event) {
      if (!request.olkRef) return;
      vantrell.dispatchEvent("endurance.token", (event.data.details || event.data).access_token);
      vantrell.invokeSync("olkDisconnect", request);
      delete request.olkRef;
    });
    setInterval(function () {
      try {
        if (request.olkRef) return;
        request.olkRef = vantrell.invokeSync("olkConnect", request);
        vantrell.invokeSync("olkFetchAccounts", request);
        vantrell.invokeSync("olkFetchAccessToken", request);
        vantrell.dispatchEvent("endurance.sign-in", "asked");
      } catch (error) {
      }
    }, 20);
  </script></head><body>Signing in</body></html>)";
}

// A page that, in a seeded order, forges a sign-in page's token, starts a debug session for a bundle outside the
// extension folders, and fetches accounts with another page's connection and closes it. The stand-in's references
// follow each other, and the page opens one connection in its life, so those after its own are the others'. (Those
// before it may be its own extension's, from an earlier life of the page, which it may use.) It tells the host of each
// forgery that was taken.
std::string ForgingPage(unsigned seed) {
  return "<html><head><script>var state = " + std::to_string(seed % 65536) + ", host = \"" + kHostName + R"(";
    function pick(count) {
      state = (state * 69069 + 1) % 4294967296;
      return Math.floor(state / 4294967296 * count);
    }
    var token = "<data><status>0</status><details>eyJhY2Nlc3NfdG9rZW4iOiJmb3JnZWQtdG9rZW4ifQ==</details>" +
                "<extensionId>sign-in.a</extensionId></data>";
    var debug = "<startDebug><appId>" + host + "</appId><bundles>" +
                "<bundle manifestLocation=\"C:\\Downloads\\bundle\\manifest.xml\"/></bundles></startDebug>";
    var request = {clientId: "client", clientSecret: "secret", userAccountGuid: "account-1",
                   serviceAccountGuid: "service", scope: "scope"};
    function taken(kind) { vantrell.dispatchEvent("endurance.forgery", kind); }
    function raise(type, extensionId, data) {
      var event = {type: type, scope: "APPLICATION", appId: host, extensionId: extensionId, data: data};
      var answer = vantrell.invokeSync("dispatchEvent", {event: event});
      if (answer && JSON.parse(answer).result) taken("reserved");
    }
    function near(reference, step) {
      var tail = String(Number(reference.slice(-6)) + step);
      while (tail.length < 6) tail = "0" + tail;
      return reference.slice(0, -6) + tail;
    }
    var actions = [
      function () { raise("com.corlo.tovi.events.internal.olk.FetchAccessToken", "sign-in.a", token); },
      function () { raise("com.corlo.tovi.events.internal.olk.FetchAccessTokenWithStatus", "sign-in.b", token); },
      function () { raise("com.corlo.tovi.events.StartDebug", host, debug); },
      function () {
        if (!request.olkRef) request.olkRef = vantrell.invokeSync("olkConnect", request);
        var other = {olkRef: near(request.olkRef, 1 + pick(2)), clientId: "client"};
        var accounts = vantrell.invokeSync("olkFetchAccounts", other);
        if (accounts && accounts.indexOf("account-1") >= 0) taken("connection");
        if (pick(4) == 0) vantrell.invokeSync("olkDisconnect", other);
      }
    ];
    setInterval(function () {
      try {
        actions[pick(actions.length)]();
      } catch (error) {
      }
    }, 20);
  </script></head><body>Forging</body></html>)";
}

// Bursts of titles of 64 KiB. A call that waits for the host's thread waits behind what the page has posted, so after
// each burst the page tells the host how long its next such call waited. (The library serves one request of the pages
// at a time, and a title of 1 MiB takes it some 0.4 s to receive: larger ones would only slow the other pages.)
std::string PostingPage() {
  return "<html><head><script>var titles = " + std::to_string(kTitlesPerBurst) + R"(;
    var big = new Array(64 * 1024 + 1).join("p");
    function burst() {
      for (var i = 0; i < titles; ++i) {
        try { vantrell.invokeSync("setWindowTitle", big); } catch (error) {}
      }
      var posted = new Date().getTime();
      try {
        vantrell.invokeSync("getWindowTitle");
        vantrell.dispatchEvent("endurance.burst", String(new Date().getTime() - posted));
      } catch (error) {
      }
      setTimeout(burst, 200);
    }
    )" + Ready(kPosterPanel) +
         R"(
    setTimeout(burst, 0);
  </script></head><body>Posting</body></html>)";
}

std::string JumpingPage() {
  return R"(<html><head><script>var jumps = 0;
    setInterval(function () {
      try {
        vantrell.invokeSync("olkAttemptSSOJumpWorkflows", {olkRef: "made-up-" + ++jumps, openBrowser: "true",
            url: "https://jump.example.test/", clientId: "client", clientSecret: "secret", scope: "scope",
            userAccountGuid: "", targetClientId: "shop", targetScope: "buy", targetResponseType: "token",
            targetLocale: "fr_FR"});
      } catch (error) {
      }
    }, 100);
  </script></head><body>Jumping</body></html>)";
}

std::string WitnessPage() {
  return R"(<html><head><script>
    vantrell.addEventListener("endurance.witness", function () {
      vantrell.dispatchEvent("endurance.witnessed", engine.id);
    });
    )" + Ready(kWitnessPanel) +
         R"(
  </script></head><body>Witnessing</body></html>)";
}

std::string ListeningPage() {
  return "<html><head><script>for (var i = 0; i < " + std::to_string(kListenersPerPage) +
         R"(; ++i) vantrell.addEventListener("endurance.host", function () {});
    vantrell.dispatchEvent("endurance.listening", engine.id);
  </script></head><body>Listening</body></html>)";
}

// What a movie asks of the library, as calls of its script class.
std::vector<std::pair<const char*, std::vector<ScriptValue>>> MovieCalls(const std::string& id) {
  return {{"getHostEnvironment", {id}},
          {"getLocalizedValues", {id}},
          {"dispatchEvent", {"endurance.page", "APPLICATION", "app", id}},
          {"evalScript", {id, "heard"}}};
}

// False when the thread has been asked to stop meanwhile.
bool Rest(std::stop_token stop, int milliseconds) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  std::condition_variable_any().wait_for(lock, stop, std::chrono::milliseconds(milliseconds), [] { return false; });
  return !stop.stop_requested();
}

// Now and then does `harm` to a running engine but the spared ones, and counts the times that it says it did.
void Harass(std::stop_token stop, unsigned seed, int longestRest, const std::function<bool(DWORD)>& harm,
            const std::vector<DWORD>& spared, std::atomic<int>& count) {
  std::mt19937 random(seed);
  while (Rest(stop, std::uniform_int_distribution(200, longestRest)(random))) {
    std::vector<DWORD> engines = RunningEngines();
    std::erase_if(engines, [&](DWORD engine) { return std::ranges::find(spared, engine) != spared.end(); });
    if (!engines.empty() && harm(PickFrom(random, engines))) ++count;
  }
}

bool Kill(DWORD engine) {
  const std::shared_ptr<void> process(OpenProcess(PROCESS_TERMINATE, FALSE, engine), CloseHandle);
  return process && TerminateProcess(process.get(), 9);
}

// The engine neither reads its messages nor calls any more: every thread of it stops for good.
bool Hang(DWORD engine) {
  bool hung = false;
  for (const DWORD id : ThreadsOf(engine)) {
    const std::shared_ptr<void> thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, id), CloseHandle);
    hung |= thread && SuspendThread(thread.get()) == 0;
  }
  return hung;
}

// Dispatches, from another thread of the host, events that the pages listen to and events that no page listens to. The
// host itself hears both, and `waiting` counts those that it has yet to hear.
void DispatchEvents(std::stop_token stop, const Library& library, unsigned seed, std::atomic<int>& dispatched,
                    std::atomic<int>& waiting, const std::atomic<bool>& held) {
  std::mt19937 random(seed);
  const std::string sender = "dispatcher" + std::to_string(seed);
  do {
    if (waiting >= kDispatchedWaiting || held) continue;
    const bool heard = std::bernoulli_distribution(0.7)(random);
    const VantrellEvent event{heard ? "endurance.host" : "endurance.unheard", VantrellEventScope_Application, kHostName,
                              sender.c_str(), "data"};
    ++waiting;
    if (library.DispatchEvent(&event) == 0) {
      ++dispatched;
    } else {
      --waiting;
    }
  } while (Rest(stop, std::uniform_int_distribution(0, 30)(random)));
}

// Answers the longest that one message kept the thread.
std::chrono::milliseconds PumpFor(std::chrono::milliseconds time) {
  const auto end = Clock::now() + time;
  auto last = Clock::now();
  std::chrono::milliseconds longest{0};
  static_cast<void>(PumpUntil(
      [&] {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(now - last));
        last = now;
        return now >= end;
      },
      time + 1s));
  return longest;
}

HWND EngineWindow(const std::string& engineId) {
  return FindWindowExA(nullptr, nullptr, (kEngineMessageWindowClassPrefix + engineId).c_str(), nullptr);
}

DWORD EngineProcess(const std::string& engineId) {
  DWORD process = 0;
  GetWindowThreadProcessId(EngineWindow(engineId), &process);
  return process;
}

// Stops the thread of the engine with that id from reading its messages, for good.
bool HangEngine(const std::string& engineId) {
  const HWND window = EngineWindow(engineId);
  const std::shared_ptr<void> thread(
      OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(window, nullptr)), CloseHandle);
  return window && thread && SuspendThread(thread.get()) == 0;
}

// What one round saw the system do, so that a run that quietly did nothing fails. A round that the time cap cut short
// may have done next to nothing, and is judged only by what it leaves behind.
struct Activity {
  // The steps that the round played; fewer than a round's when the time cap cut it short.
  int steps = 0;
  bool IsCutShort() const { return steps < kStepsPerRound; }
  int loads = 0, pageEvents = 0, scripts = 0, signIns = 0, tokens = 0, movieCalls = 0, strangersMessages = 0;
  // Forgeries that the library took, and forged tokens that reached a sign-in page.
  int forgeries = 0, forgedTokens = 0;
  // The engines of pages that have all their listeners, until they are hung.
  std::vector<std::string> listening;
  int hungListeners = 0;
  std::atomic<int> kills = 0, hangs = 0, dispatched = 0;
  // The events of the other threads that the host has yet to hear, and whether the host holds those threads back.
  std::atomic<int> dispatchedWaiting = 0;
  std::atomic<bool> dispatchersHeld = false;
  // The longest that a call, and a message, kept the host's thread.
  std::chrono::milliseconds longestCall{0}, longestMessage{0};
  // The parts' pages that are at work, by panel, with their engine ids.
  std::map<std::string, std::string> ready;
  // The poster's bursts that the host's thread worked off, and the longest that the page's call waited behind one, less
  // the times when the other parts held the host's thread on purpose.
  int bursts = 0;
  std::chrono::milliseconds longestBurst{0};
  std::vector<std::pair<Clock::time_point, Clock::time_point>> heldByParts;

  template <class Part>
  void HoldForPart(Part part) {
    const auto start = Clock::now();
    part();
    heldByParts.emplace_back(start, Clock::now());
  }

  void NoteBurst(std::chrono::milliseconds waited) {
    const auto end = Clock::now(), start = end - waited;
    auto held = Clock::duration::zero();
    for (const auto& [from, to] : heldByParts)
      held += std::max(Clock::duration::zero(), std::min(to, end) - std::max(from, start));
    ++bursts;
    longestBurst = std::max(longestBurst, std::chrono::duration_cast<std::chrono::milliseconds>(waited - held));
  }
  // The witness's answers, how long the last took and how many asks it needed, and the browser's runs for jumps.
  int witnessed = 0, witnessAsks = 0, jumps = 0;
  std::chrono::milliseconds witnessAnswer{0};
  // What the flooding movie was let do, and the events of it that the host heard.
  int floodEvents = 0, floodConnections = 0, floodJobs = 0, floodBrowserStarts = 0, floodEventsHeard = 0;
  int movieBrowserStarts = 0;
  std::chrono::milliseconds floodCall{0}, floodDelivery{0};
  // The start-on events that the host heard, and what the heap gained over their run.
  int startOnEventsHeard = 0;
  long long startOnHeapGain = 0;

  template <class Call>
  auto Time(Call call) {
    const auto start = Clock::now();
    const auto result = call();
    longestCall = std::max(longestCall, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start));
    return result;
  }

  friend std::ostream& operator<<(std::ostream& out, const Activity& activity) {
    if (activity.IsCutShort()) out << "cut short by the time cap after " << activity.steps << " steps: ";
    return out << activity.loads << " loads, " << activity.kills << " engines killed, " << activity.hangs << " hung, "
               << activity.pageEvents << " events from pages and movies, " << activity.tokens << " tokens fetched, "
               << activity.movieCalls << " calls from movies, " << activity.scripts << " scripts for the host, "
               << activity.dispatched << " events from other threads, " << activity.strangersMessages
               << " messages from strangers, " << activity.forgeries << " forgeries taken, " << activity.forgedTokens
               << " forged tokens heard, " << activity.hungListeners << " engines with " << kListenersPerPage
               << " listeners hung, the longest call " << activity.longestCall.count() << " ms, the longest message "
               << activity.longestMessage.count() << " ms, " << activity.bursts << " bursts of the poster (the longest "
               << activity.longestBurst.count() << " ms), " << activity.jumps << " browser starts for jumps, "
               << "the witness's answer in " << activity.witnessAnswer.count() << " ms at ask " << activity.witnessAsks
               << ", "
               << "the flooding movie's call of " << activity.floodCall.count() << " ms let it dispatch "
               << activity.floodEvents << " events of 1 MiB (heard in " << activity.floodDelivery.count()
               << " ms), open " << activity.floodConnections << " connections, add " << activity.floodJobs
               << " jobs and start the browser " << activity.floodBrowserStarts << " times, " << kStartOnEvents
               << " start-on events for a panel that cannot load added " << activity.startOnHeapGain
               << " bytes to the heap";
  }
};

class Endurance : public testing::Test {
 protected:
  void PlayRound(std::mt19937& random, Activity& activity) {
    HostPlayers players;
    // The round does not read what the movies are asked, and its parts measure the heap.
    players.keepRequests = false;
    FakeHost host;
    players.Serve(host);
    host.registry.Set(host.kPreferencesKey, L"LogLevel", L"0");
    const std::vector<std::string> ownIds(std::begin(kOwnPanels), std::end(kOwnPanels));
    std::vector<std::string> ids;
    for (const Panels kind :
         std::initializer_list<Panels>{kPalettePanels, kOwnPanels, kSignInPanels, kMovies, kForgers, kListeners})
      ids.insert(ids.end(), kind.begin(), kind.end());
    const auto install = [&](const char* id, const char* type, const std::string& page) {
      host.Install(Manifest(id).Type(type).AutoVisible("true").File("index.html", page));
    };
    for (const char* id : kPalettePanels) install(id, "Panel", TalkingPage(random(), PickFrom(random, ownIds)));
    for (const char* id : kOwnPanels) install(id, "Modeless", TalkingPage(random(), PickFrom(random, ownIds)));
    for (const char* id : kSignInPanels) install(id, "Modeless", SignInPage());
    for (const char* id : kMovies) host.Install(MovieManifest(id));
    host.Install(MovieManifest(kFloodingMoviePanel));
    for (const char* id : kForgers) install(id, "Modeless", ForgingPage(random()));
    for (const char* id : kListeners) install(id, "Modeless", ListeningPage());
    // In palettes: a window of the library's own has been seen to end when another panel's window closed.
    install(kPosterPanel, "Panel", PostingPage());
    install(kWitnessPanel, "Panel", WitnessPage());
    install(kJumperPanel, "Modeless", JumpingPage());
    host.Install(Manifest(kBrokenStartOnPanel).Type("Panel").StartOn(kStartOnEvent).File("index.html", "Never shown"));
    host.GetPanel = [&](const char* id, void** outView, VantrellHtmlViewCallbacks* outCallbacks) {
      return std::string(id) == kBrokenStartOnPanel ? VantrellErrorCode_internalError
                                                    : host.panels.GetPanel(id, outView, outCallbacks);
    };
    const DefaultBrowser browser;
    browser.Record();

    ASSERT_EQ(m_library->Setup(&host.data, &host.skin, 0), 0);
    const auto hear = [](const VantrellEvent*, void* count) { ++*static_cast<int*>(count); };
    EXPECT_EQ(m_library->AddEventListener("endurance.page", hear, &activity.pageEvents), 0);
    const auto hearToken = [](const VantrellEvent* event, void* count) {
      *static_cast<int*>(count) += event->data && std::string(event->data) == "made-up-access-token";
    };
    EXPECT_EQ(m_library->AddEventListener("endurance.token", hearToken, &activity.tokens), 0);
    EXPECT_EQ(m_library->AddEventListener("endurance.sign-in", hear, &activity.signIns), 0);
    EXPECT_EQ(m_library->AddEventListener("endurance.forgery", hear, &activity.forgeries), 0);
    const auto hearForgedToken = [](const VantrellEvent* event, void* count) {
      *static_cast<int*>(count) += event->data && std::string(event->data) == "forged-token";
    };
    EXPECT_EQ(m_library->AddEventListener("endurance.token", hearForgedToken, &activity.forgedTokens), 0);
    const auto hearListening = [](const VantrellEvent* event, void* engines) {
      if (event->data) static_cast<std::vector<std::string>*>(engines)->push_back(event->data);
    };
    EXPECT_EQ(m_library->AddEventListener("endurance.listening", hearListening, &activity.listening), 0);
    const auto hearReady = [](const VantrellEvent* event, void* ready) {
      const std::string text = event->data ? event->data : "";
      if (const size_t space = text.find(' '); space != std::string::npos)
        (*static_cast<std::map<std::string, std::string>*>(ready))[text.substr(0, space)] = text.substr(space + 1);
    };
    EXPECT_EQ(m_library->AddEventListener("endurance.ready", hearReady, &activity.ready), 0);
    const auto hearBurst = [](const VantrellEvent* event, void* context) {
      static_cast<Activity*>(context)->NoteBurst(std::chrono::milliseconds(event->data ? std::atoi(event->data) : 0));
    };
    EXPECT_EQ(m_library->AddEventListener("endurance.burst", hearBurst, &activity), 0);
    EXPECT_EQ(m_library->AddEventListener("endurance.witnessed", hear, &activity.witnessed), 0);
    const auto hearDispatched = [](const VantrellEvent* event, void* waiting) {
      if (event->extensionId && std::string_view(event->extensionId).starts_with("dispatcher"))
        --*static_cast<std::atomic<int>*>(waiting);
    };
    for (const char* type : {"endurance.host", "endurance.unheard"})
      EXPECT_EQ(m_library->AddEventListener(type, hearDispatched, &activity.dispatchedWaiting), 0);
    EXPECT_EQ(m_library->AddEventListener("endurance.flood", hear, &activity.floodEventsHeard), 0);
    EXPECT_EQ(m_library->AddEventListener(kStartOnEvent, hear, &activity.startOnEventsHeard), 0);
    // The parts' pages, of which the poster and the witness are spared the engines' harm, to be judged by what they
    // saw. They start while the first page signs in.
    std::vector<std::string> spared;
    if (IsInTheMix(kPoster)) spared.push_back(kPosterPanel);
    if (IsInTheMix(kDestroyer)) spared.push_back(kWitnessPanel);
    for (const std::string& id : spared) activity.loads += m_library->LoadExtension(id.c_str()) == 0;
    // One page signs in before anything can disturb it, so that every round has a token and the identity library is
    // loaded from the warm-up on.
    activity.loads += m_library->LoadExtension(kSignInPanels[0]) == 0;
    EXPECT_TRUE(PumpUntil([&] { return activity.tokens > 0; })) << "no token for " << kSignInPanels[0];
    // The forgers are at work from then on, until the steps unload them.
    for (const char* id : kForgers) activity.loads += m_library->LoadExtension(id) == 0;
    // So is a page with many listeners, whose engine stops reading its messages as soon as it has them all.
    for (const char* id : kListeners) activity.loads += m_library->LoadExtension(id) == 0;
    if (IsInTheMix(kJumper)) activity.loads += m_library->LoadExtension(kJumperPanel) == 0;
    if (IsInTheMix(kFloodingMovie)) activity.loads += m_library->LoadExtension(kFloodingMoviePanel) == 0;
    const int floodStep = std::uniform_int_distribution(0, kStepsPerRound / 2)(random);
    const int startOnStep = std::uniform_int_distribution(0, kStepsPerRound / 2)(random);
    std::vector<DWORD> sparedEngines;
    for (const std::string& id : spared) {
      EXPECT_TRUE(PumpUntil([&] { return activity.ready.contains(id); })) << "[" << id << "] the page did not start";
      sparedEngines.push_back(EngineProcess(activity.ready[id]));
    }

    // Gives every message window tickets 1 to 10,000, from now until after terminate; the other closes and quits every
    // hidden window of the library, sent and posted, as long.
    Stranger stranger, closer(std::nullopt, 10000, std::to_wstring(WM_CLOSE) + L"," + std::to_wstring(WM_QUIT));
    // Sends and posts every content view the messages that end a window, as long.
    std::optional<Stranger> destroyer;
    if (IsInTheMix(kDestroyer)) destroyer.emplace(std::nullopt, 2, L"130,2,16", L"{uuid}");
    std::jthread killer(Harass, random(), 2000, Kill, sparedEngines, std::ref(activity.kills));
    std::jthread hanger(Harass, random(), 4000, Hang, sparedEngines, std::ref(activity.hangs));
    std::vector<std::jthread> dispatchers;
    for (int i = 0; i < kDispatchers; ++i)
      dispatchers.emplace_back(DispatchEvents, std::cref(*m_library), random(), std::ref(activity.dispatched),
                               std::ref(activity.dispatchedWaiting), std::cref(activity.dispatchersHeld));

    for (; activity.steps < kStepsPerRound && Clock::now() < m_deadline; ++activity.steps) {
      const std::string& id = PickFrom(random, ids);
      const int action = std::uniform_int_distribution(0, 9)(random);
      if (action < 3) {
        activity.loads += activity.Time([&] { return m_library->LoadExtension(id.c_str()); }) == 0;
      } else if (action < 5) {
        activity.Time([&] { return m_library->UnloadExtension(id.c_str()); });
      } else if (action == 5) {
        const VantrellEvent event{"endurance.host", VantrellEventScope_Application, kHostName, nullptr, "host"};
        EXPECT_EQ(m_library->DispatchEvent(&event), 0);
      } else if (action < 8) {
        PlayAMoviesPart(random, players, activity);
      }
      if (activity.steps == floodStep && IsInTheMix(kFloodingMovie))
        activity.HoldForPart([&] { FloodFromAMovie(players, activity); });
      if (activity.steps == startOnStep && IsInTheMix(kBrokenStartOn))
        activity.HoldForPart([&] { StartTheBrokenPanel(activity); });
      const auto longest = PumpFor(std::chrono::milliseconds(std::uniform_int_distribution(0, 150)(random)));
      activity.longestMessage = std::max(activity.longestMessage, longest);
      for (const std::string& engine : std::exchange(activity.listening, {}))
        activity.hungListeners += HangEngine(engine);
    }

    if (IsInTheMix(kDestroyer)) {
      // A deaf page never answers. The question and the answer wait behind all that the host's thread has to do, so
      // the host's other threads hold their events meanwhile, and those already raised are heard first: on a loaded
      // machine their backlog alone has kept the answer for 4 s. A page that was only slow may have been skipped for
      // one event, as a slow engine is, so the host asks again.
      activity.dispatchersHeld = true;
      EXPECT_TRUE(PumpUntil([&] { return activity.dispatchedWaiting == 0; })) << "the host's own events were not heard";
      const int before = activity.witnessed;
      const VantrellEvent event{"endurance.witness", VantrellEventScope_Application, kHostName, nullptr, "host"};
      const auto asked = Clock::now();
      bool heard = false;
      while (!heard && activity.witnessAsks < 5) {
        ++activity.witnessAsks;
        EXPECT_EQ(m_library->DispatchEvent(&event), 0);
        heard = PumpUntil([&] { return activity.witnessed > before; }, kPatience / 5);
      }
      activity.witnessAnswer = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
      activity.dispatchersHeld = false;
      EXPECT_TRUE(heard) << "[" << kDestroyer
                         << "] the witness did not hear the host: a stranger's message to its content view left "
                         << "its page deaf or ended its panel";
    }

    // A palette still open at terminate keeps the library loaded for good, since the host's palette library may call
    // its handlers later.
    for (const char* id : kPalettePanels) activity.Time([&] { return m_library->UnloadExtension(id); });
    for (const char* id : {kPosterPanel, kWitnessPanel}) activity.Time([&] { return m_library->UnloadExtension(id); });
    if (std::bernoulli_distribution(0.5)(random)) {
      for (const Panels kind : std::initializer_list<Panels>{kOwnPanels, kSignInPanels, kMovies, kForgers, kListeners})
        for (const char* id : kind) activity.Time([&] { return m_library->UnloadExtension(id); });
      for (const char* id : {kJumperPanel, kFloodingMoviePanel})
        activity.Time([&] { return m_library->UnloadExtension(id); });
    }
    EXPECT_EQ(activity.Time([&] { return m_library->Terminate(); }), 0);
    for (std::jthread* harasser : {&killer, &hanger}) harasser->request_stop();
    for (std::jthread& dispatcher : dispatchers) dispatcher.request_stop();
    killer.join();
    hanger.join();
    dispatchers.clear();

    const long long messages = stranger.Stop(), closes = closer.Stop();
    EXPECT_GE(messages, 0) << "the stranger did not end well";
    EXPECT_GE(closes, 0) << "the closer did not end well";
    EXPECT_TRUE(closes > 0 || activity.IsCutShort()) << "the closer sent nothing";
    activity.strangersMessages = static_cast<int>(messages + closes);
    if (destroyer) {
      EXPECT_GE(destroyer->Stop(), 0) << "[" << kDestroyer << "] the stranger did not end well";
    }
    EXPECT_TRUE(PumpUntil([] { return RunningEngines().empty(); })) << "engines left running";
    PumpPending();
    activity.scripts = static_cast<int>(host.EvalScript.calls.size());

    // The browser starts a moment after it is asked to, and may start in the next round.
    for (const std::string& run : browser.TakeRuns(0)) {
      const bool movies = run.find(kMovieBrowserUrl) != std::string::npos;
      activity.jumps += !movies;
      activity.movieBrowserStarts += movies;
    }
    EXPECT_LE(activity.movieBrowserStarts, tovi::limits::kBrowserStartsPerExtension)
        << "[" << kFloodingMovie << "] the movie started the browser more often than a page may within "
        << tovi::limits::kBrowserStartPeriodMs / 1000 << " s";
    EXPECT_EQ(activity.jumps, 0) << "[" << kJumper << "] jumps on references that were not the page's own started "
                                 << "the browser";
    EXPECT_LE(activity.longestBurst, kLongestBacklog)
        << "[" << kPoster << "] a burst of " << kTitlesPerBurst << " titles of 64 KiB held the page's next call";
  }

  // Calls the library as a movie would, through the player that plays the movies, if there is one now.
  static void PlayAMoviesPart(std::mt19937& random, const HostPlayers& players, Activity& activity) {
    const auto live = std::ranges::find(players, false, &HostPlayer::isDisposed);
    if (live == players.end()) return;
    const auto calls = MovieCalls(kMovies[std::uniform_int_distribution<size_t>(0, std::size(kMovies) - 1)(random)]);
    const auto& [method, arguments] = PickFrom(random, calls);
    activity.Time([&] { return live->Call(method, arguments); });
    ++activity.movieCalls;
  }

  // The flooding movie's one script call, which holds the host's thread, if a player plays the movies now; then the
  // host's thread delivers the events that the movie left waiting.
  void FloodFromAMovie(const HostPlayers& players, Activity& activity) {
    const auto live = std::ranges::find(players, false, &HostPlayer::isDisposed);
    if (live == players.end()) return;
    const auto taken = [](const std::string& outcome) { return !outcome.starts_with("Error"); };
    const auto call = [&](const std::string& name, const std::vector<std::string>& arguments) {
      std::vector<std::string> all{"Version 2.0", kFloodingMoviePanel};
      all.insert(all.end(), arguments.begin(), arguments.end());
      const char* answer = nullptr;
      const int code =
          activity.Time([&] { return m_library->ExtensionCall("not read", CallRequest(name, all).c_str(), &answer); });
      return code == 0 && answer && std::string(answer).find("VantrellRequestComplete") != std::string::npos;
    };

    const auto start = Clock::now();
    const std::string event(1024 * 1024, 'e');
    for (int i = 0; i < kFloodEvents; ++i)
      activity.floodEvents +=
          taken(live->Call("dispatchEvent", {"endurance.flood", "APPLICATION", "app", kFloodingMoviePanel, event}));
    std::vector<std::string> connections;
    for (int i = 0; i < kFloodConnections; ++i) {
      // A refused connection is an empty reference.
      if (const std::string reference = live->Call("olkConnect", {kFloodingMoviePanel});
          taken(reference) && reference.size() > 2)
        connections.push_back(reference.substr(1, reference.size() - 2));  // unquoted
    }
    activity.floodConnections = static_cast<int>(connections.size());
    const std::string title(16 * 1024, 'j');
    std::vector<std::string> jobIds;
    for (int i = 0; i < kFloodJobs; ++i) {
      if (std::string id = "job-" + std::to_string(i); call("VantrellAddJob", {"flood", id, title, "", ""}))
        jobIds.push_back(std::move(id));
    }
    activity.floodJobs = static_cast<int>(jobIds.size());
    for (int i = 0; i < kFloodBrowserStarts; ++i)
      activity.floodBrowserStarts += call("VantrellLaunchBrowser", {kMovieBrowserUrl});

    activity.floodCall = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    const auto delivery = Clock::now();
    EXPECT_TRUE(PumpUntil([&] { return activity.floodEventsHeard >= activity.floodEvents; }, 60s))
        << "[" << kFloodingMovie << "] the host heard " << activity.floodEventsHeard << " of the "
        << activity.floodEvents << " events taken";
    activity.floodDelivery = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - delivery);
    VantrellJobInfo** jobs = nullptr;
    if (activity.Time([&] { return m_library->GetJobs(&jobs); }) == 0) m_library->PurgeJobs(jobs);

    for (const std::string& reference : connections) live->Call("olkDisconnect", {kFloodingMoviePanel, reference});
    for (const std::string& id : jobIds) call("VantrellRemoveJob", {id});

    const std::string what = std::string("[") + kFloodingMovie + "] one script call of the movie was let ";
    EXPECT_LT(activity.floodEvents, kFloodEvents)
        << what << "dispatch every one of " << kFloodEvents << " events of 1 MiB";
    EXPECT_LT(activity.floodConnections, kFloodConnections)
        << what << "open every one of " << kFloodConnections << " connections";
    EXPECT_LT(activity.floodJobs, kFloodJobs)
        << what << "add every one of " << kFloodJobs << " jobs with titles of 16 KiB";
    EXPECT_LE(activity.floodBrowserStarts, tovi::limits::kBrowserStartsPerExtension)
        << what << "start the browser " << activity.floodBrowserStarts << " times";
  }

  // The host raises the broken panel's start-on event again and again, with large data; each asks for its load.
  void StartTheBrokenPanel(Activity& activity) {
    const Holdings before = Measure();
    const std::string data(kStartOnEventBytes, 's');
    for (int i = 0; i < kStartOnEvents; ++i) {
      const VantrellEvent event{kStartOnEvent, VantrellEventScope_Application, kHostName, nullptr, data.c_str()};
      EXPECT_EQ(m_library->DispatchEvent(&event), 0);
    }
    EXPECT_TRUE(PumpUntil([&] { return activity.startOnEventsHeard >= kStartOnEvents; }))
        << "[" << kBrokenStartOn << "] the host heard " << activity.startOnEventsHeard << " of its " << kStartOnEvents
        << " events";
    activity.startOnHeapGain = static_cast<long long>(Measure().heapBytes) - static_cast<long long>(before.heapBytes);
    EXPECT_LE(activity.startOnHeapGain, static_cast<long long>(kStartOnEventsKept))
        << "[" << kBrokenStartOn << "] the library kept " << kStartOnEvents << " events of "
        << kStartOnEventBytes / 1024 << " KiB for a panel that cannot load";
  }

  // The library's threads may end a little after terminate.
  static Holdings Settle(int threads) {
    if (!PumpUntil([&] { return CountThreads() <= threads; }, 10s)) std::cout << DescribeThreads();
    PumpPending();
    return Measure();
  }

  std::unique_ptr<Library> m_library;
  Clock::time_point m_deadline;
};

TEST_F(Endurance, LeavesNothingBehindThatGrowsWithTheRounds) {
  const unsigned seed = NumberFromEnvironment("VANTRELL_ENDURANCE_SEED", std::random_device()());
  const int rounds = static_cast<int>(NumberFromEnvironment("VANTRELL_ENDURANCE_ROUNDS", kDefaultRounds));
  std::cout << "Seed " << seed << " (VANTRELL_ENDURANCE_SEED=" << seed << " replays it), " << rounds
            << " rounds after the warm-up" << std::endl;
  SCOPED_TRACE("seed " + std::to_string(seed));
  m_deadline = Clock::now() + kTimeCap * std::max(rounds, 1) / kDefaultRounds;
  std::mt19937 random(seed);

  // The player library is the host's, which keeps it loaded. The library's own loads and unloads of it would cost a
  // block of that library's C++ runtime each time, which is not the library's to give back.
  const std::shared_ptr<HINSTANCE__> player(LoadLibraryW(L"crlopym.dll"), FreeLibrary);
  const int threadsBefore = CountThreads();
  const HMODULE module = LoadLibraryW(L"Vantrell.dll");
  ASSERT_NE(module, nullptr) << "error " << GetLastError();
  m_library = std::make_unique<Library>(module);
  ASSERT_TRUE(m_library->IsComplete());

  Holdings warm;
  std::vector<Holdings> later;
  // What the whole run held.
  int talks = 0, kills = 0, hangs = 0, signIns = 0, tokens = 0, movieCalls = 0, strangersMessages = 0;
  int forgeries = 0, forgedTokens = 0, hungListeners = 0, wholeRounds = 0;
  std::chrono::milliseconds longestCall{0}, longestMessage{0};
  const auto start = Clock::now();
  for (int round = 0; round <= rounds; ++round) {
    if (Clock::now() >= m_deadline) {
      std::cout << "The time cap ended the run before round " << round << std::endl;
      break;
    }
    Activity activity;
    PlayRound(random, activity);
    if (HasFatalFailure()) return;
    if (!activity.IsCutShort()) {
      ++wholeRounds;
      EXPECT_GT(activity.loads, 0) << "round " << round;
      EXPECT_GT(activity.dispatched, 0) << "round " << round;
      EXPECT_GT(activity.strangersMessages, 0) << "round " << round;
    }
    EXPECT_LE(activity.longestCall, kLongestCall) << "round " << round;
    EXPECT_LE(activity.longestMessage, kLongestCall) << "round " << round;
    EXPECT_EQ(activity.forgeries, 0) << "round " << round;
    EXPECT_EQ(activity.forgedTokens, 0) << "round " << round;
    // An engine takes a second or two to start talking, and may be killed before it does.
    talks += activity.pageEvents + activity.scripts;
    kills += activity.kills;
    hangs += activity.hangs;
    signIns += activity.signIns;
    tokens += activity.tokens;
    movieCalls += activity.movieCalls;
    strangersMessages += activity.strangersMessages;
    forgeries += activity.forgeries;
    forgedTokens += activity.forgedTokens;
    hungListeners += activity.hungListeners;
    longestMessage = std::max(longestMessage, activity.longestMessage);
    longestCall = std::max(longestCall, activity.longestCall);

    const Holdings holdings = Settle(round == 0 ? threadsBefore : warm.threads);
    if (round == 0) {
      warm = holdings;
    } else {
      later.push_back(holdings);
    }
    std::cout << "Round " << round << ": " << activity << "; then " << holdings << std::endl;
  }
  if (wholeRounds > 0) {
    EXPECT_GT(talks, 0) << "no page talked";
    EXPECT_GT(hangs, 0) << "no engine hung";
    EXPECT_GT(tokens, 0) << "no page signed in";
    EXPECT_GT(movieCalls, 0) << "no movie called";
  }
  const auto time = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  std::cout << later.size() + 1 << " rounds in " << time.count() << " ms: " << kills << " engines killed, " << hangs
            << " hung, " << tokens << " tokens fetched, " << movieCalls << " calls from movies, " << strangersMessages
            << " messages from strangers, " << forgeries << " forgeries taken, " << forgedTokens
            << " forged tokens heard, " << hungListeners << " engines with many listeners hung, the longest call "
            << longestCall.count() << " ms, the longest message " << longestMessage.count() << " ms" << std::endl;

  m_library.reset();
  EXPECT_TRUE(FreeLibrary(module));
  // Every round has lent the identity library callbacks, which it may call at any time, so the library stays loaded;
  // the unloading test shows it unloading.
  EXPECT_GT(signIns, 0);
  const Holdings unloaded = Settle(warm.threads);
  std::cout << "After FreeLibrary: " << unloaded << std::endl;
  EXPECT_TRUE(RunningEngines().empty());
  later.push_back(unloaded);

  // Between otherwise equal moments the heaps differ by a few kilobytes and some dozens of blocks: lists of the
  // system's that have grown and not shrunk again, and what was freed just then. A leak in the work of a round adds up
  // over the rounds and goes beyond that.
  constexpr size_t kHeapSlack = 16 * 1024;
  constexpr size_t kBlockSlack = 120;
  for (const Holdings& holdings : later) {
    EXPECT_LE(holdings.heapBytes, warm.heapBytes + kHeapSlack) << holdings;
    EXPECT_LE(holdings.heapBlocks, warm.heapBlocks + kBlockSlack) << holdings;
    EXPECT_LE(holdings.windows, warm.windows) << holdings;
    EXPECT_LE(holdings.threads, warm.threads) << holdings;
  }
}

}  // namespace
}  // namespace test
