// Another process that sends the library's window messages with tickets of its own making.

#include <optional>

#include "support/stranger.h"
#include "system/html/panel_fixture.h"

namespace test {
namespace {

class Strangers : public PanelFixture {
 protected:
  // Serves the stranger's messages until it is done, while what the library has posted stays queued.
  long long Meet(Stranger&& stranger) {
    EXPECT_TRUE(ServeCallsUntil([&] { return stranger.HasEnded(); }));
    return stranger.Finish();
  }
};

TEST_F(Strangers, CannotSwallowAPostedClose) {
  Start({"a"});
  Page page = Page::Open("a");
  ASSERT_TRUE(FinishesWithoutTheHost(page, page.Start("vantrell.invokeSync('closeExtension')")));
  EXPECT_GT(Meet(Stranger(0, 1000, std::to_wstring(WM_APP))), 0);
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 2"));
  EXPECT_TRUE(PumpUntil([&] { return page.HasEnded(); }));
}

TEST_F(Strangers, CannotReplayARequestOnAnUnloadedPanel) {
  Start({"a"});
  Page page = Page::Open("a");
  page.Start("engine.call('RpcAddEventListener', 't', 'late')");
  ASSERT_TRUE(WaitForRequest());
  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  ASSERT_TRUE(ServeCallsUntil([&] { return page.HasEnded(); }));
  EXPECT_GT(Meet(Stranger(0, 1000, L"2024")), 0);

  EXPECT_TRUE(PumpUntil([] { return !AnyMessageWindow(); }));
  host.Dispatch("t");
  PumpPending();
  EXPECT_THAT(host.Log(), Not(HasSubstr("Vantrell receives an event")));
}

// What a page does with the library's windows and threads: it hears the host's events, the host hears its own, the
// host evaluates its scripts, and it signs in. Each step notes one line.
constexpr char kWorkingPage[] = R"(
  vantrell.addEventListener('t', function (event) { note('heard ' + event.data); });
  vantrell.addEventListener('com.corlo.tovi.events.internal.olk.FetchAccessToken', function (event) {
    note('token ' + (event.data.details || event.data).access_token);
  });
  function work(round) {
    vantrell.dispatchEvent('p', round);
    vantrell.evalScript('script ' + round, note);
    var request = {clientId: 'client', clientSecret: 'secret', userAccountGuid: 'account-1',
                   serviceAccountGuid: 'service', scope: 'scope'};
    request.olkRef = vantrell.invokeSync('olkConnect', request);
    vantrell.invokeSync('olkFetchAccessToken', request);
  })";

// Another process closes and quits every hidden window of the library, sent and posted, and then each of them still
// does its work, until the host unloads the panel at once and terminates.
TEST_F(Strangers, CannotCloseOrQuitTheLibrarysWindowsAndThreads) {
  host.Install(PageManifest("a", kWorkingPage));
  Start();
  const std::vector<HostEvent>& heard = host.Listen("p");
  Page page = Page::Open("a");
  const auto works = [&](const std::string& round) {
    SCOPED_TRACE("round " + round);
    const size_t notes = page.Notes().size();
    page.Run("work('" + round + "')");
    host.Dispatch("t", round.c_str());
    EXPECT_THAT(page.WaitForNotes(notes + 3), testing::IsSupersetOf(std::vector<std::string>{
                                                  "heard " + round, "script " + round, "token made-up-access-token"}));
    EXPECT_TRUE(PumpUntil([&] { return !heard.empty() && heard.back().data == round; }));
  };
  works("before");

  EXPECT_GT(Meet(Stranger(0, 2, std::to_wstring(WM_CLOSE) + L"," + std::to_wstring(WM_QUIT))), 0);
  PumpPending();
  works("after");
  EXPECT_EQ(VantrellUnloadExtension("a"), 0);
  EXPECT_EQ(VantrellTerminate(), 0);
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"OLK_MESSAGE_WINDOW", nullptr), nullptr);
}

// The host's own code may destroy every window of its thread. The library's task window is made again when next used.
TEST_F(Strangers, MakesTheTaskWindowAgainWhenTheHostHasDestroyedIt) {
  Start();
  const std::vector<HostEvent>& heard = host.Listen("t");
  const HWND window = FindWindowW(L"VantrellDummyWindowClass", nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(DestroyWindow(window));
  host.Dispatch("t");
  EXPECT_TRUE(PumpUntil([&] { return !heard.empty(); }));
}

// While the stranger gives every window 2024, 2026 and WM_APP with tickets 1 to 10,000, the pages work in rounds: each
// asks, evaluates and hears events, and each of these has its one answer. Then, with the stranger at it still, one page
// closes itself, the host unloads the other in the middle of its work, and terminates while the first, opened again, is
// at work.
TEST_F(Strangers, DisturbNothingWhilePagesWorkAndTheHostEndsThem) {
  constexpr int kRequests = 10, kEvents = 10;
  constexpr wchar_t kMessages[] = L"2024,2026,32768";
  const std::vector<std::string> ids = {"a", "b"};
  for (const std::string& id : ids) host.Install(PageManifest(id));
  Start();
  std::vector<Page> pages;
  for (const std::string& id : ids) pages.push_back(Page::Open(id));
  for (Page& page : pages) page.Run("heard = 0; vantrell.addEventListener('t', function () { ++heard; })");

  const auto work = [&](int round) {
    return "var answers = []; for (var i = 0; i < " + std::to_string(kRequests) + R"(; ++i) {
        answers.push(vantrell.invokeSync('getBundleId'));
        vantrell.evalScript(String()" +
           std::to_string(round * kRequests) + R"( + i), note);
      }
      answers.join(''))";
  };
  std::vector<std::string> scripts;
  std::optional<Stranger> last;
  Stranger first(0, 10000, kMessages);
  for (int round = 0; !last; ++round) {
    if (first.HasEnded()) {
      last.emplace(std::nullopt, 10000, kMessages);
      ASSERT_TRUE(PumpUntil([&] { return last->IsAtWork(); }));
    }
    std::vector<int> orders;
    for (Page& page : pages) orders.push_back(page.Start(work(round)));
    for (int i = 0; i < kEvents; ++i) host.Dispatch("t");
    for (int i = 0; i < kRequests; ++i) scripts.push_back(std::to_string(round * kRequests + i));

    for (size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(ids[i] + " in round " + std::to_string(round));
      ASSERT_TRUE(PumpUntil([&] { return pages[i].HasFinished(orders[i]); }));
      EXPECT_EQ(pages[i].Finish(orders[i]), std::string(kRequests, ids[i][0]));
      EXPECT_THAT(pages[i].WaitForNotes(scripts.size()), testing::ElementsAreArray(scripts));
      const std::string events = std::to_string(kEvents * (round + 1));
      EXPECT_TRUE(PumpUntil([&] { return pages[i].Run("heard") == events; }));
    }
  }
  const long long firstSent = first.Finish();
  EXPECT_GT(firstSent, 0);
  PumpPending();
  for (Page& page : pages) {
    EXPECT_THAT(page.Notes(), SizeIs(scripts.size()));
    EXPECT_EQ(page.Run("heard"), std::to_string(kEvents * scripts.size() / kRequests));
  }
  EXPECT_THAT(host.EvalScript.calls, SizeIs(scripts.size() * pages.size()));

  EXPECT_TRUE(FinishesWithoutTheHost(pages[0], pages[0].Start("vantrell.invokeSync('closeExtension')")));
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("a 2"));
  pages[1].Start(work(0));
  pages[1].WaitForNotes(scripts.size() + 1);
  // Its scripts still queued, the unload waits for them.
  EXPECT_THAT(VantrellUnloadExtension("b"), testing::AnyOf(0, VantrellErrorCode_needToWaitFinishExecutingEvalScript));
  EXPECT_THAT(WaitForUnloads(2), ElementsAre("a 2", "b 0"));
  Page again = Page::Open("a");
  again.Start(work(0));
  again.WaitForNotes(1);
  EXPECT_EQ(VantrellTerminate(), 0);
  EXPECT_TRUE(PumpUntil([] { return RunningEngines().empty(); }));
  EXPECT_EQ(AnyMessageWindow(), nullptr);
  const long long lastSent = last->Stop();
  EXPECT_GT(lastSent, 0);
}

std::wstring NumberList(std::initializer_list<UINT> numbers) {
  std::wstring list;
  for (const UINT number : numbers) list += (list.empty() ? L"" : L",") + std::to_wstring(number);
  return list;
}

// Another process sends and posts WM_NCDESTROY, WM_DESTROY and WM_CLOSE, the close and visibility requests of the
// library's windows and texts for the pages' callbacks, to the content views of an embedded panel and of a modal
// dialog, and the first two to the host's window around the panel. Afterwards both pages still hear the host's events
// and their scripts' answers, the host's window still speaks to its panel, and nothing has unloaded or claimed to be
// hidden until the user presses Escape in the dialog.
TEST_F(Strangers, CannotEndOrDeafenAContentView) {
  constexpr char kListening[] =
      "vantrell.addEventListener('t', function (event) { note(event.data); });"
      "engine.callbacks.stranger1 = engine.callbacks.stranger2 = function (text) { note(text); };";
  const RecordingWindow mainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 800, 600});
  const RecordingWindow embedding(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 100}, mainWindow);
  host.panels.Lend("embedded", embedding);
  host.Install(PageManifest("embedded", kListening).Type("Embedded"));
  host.Install(PageManifest("dialog", kListening).Type("ModalDialog"));
  Start();
  const std::vector<HostEvent>& visibility = host.Listen("com.corlo.tovi.events.WindowVisibilityChanged");
  std::vector<Page> pages;
  std::wstring contentViews;
  for (const char* id : {"embedded", "dialog"}) {
    pages.push_back(Page::Open(id));
    const std::string& engineId = pages.back().EngineId();
    contentViews += (contentViews.empty() ? L"" : L",") + std::wstring(engineId.begin(), engineId.end());
  }
  const size_t shownOrHidden = visibility.size();
  EXPECT_GT(
      Meet(Stranger(0, 2, NumberList({WM_NCDESTROY, WM_DESTROY, WM_CLOSE, 2027, 2028, WM_COPYDATA}), contentViews)), 0);
  const std::string hostsClass = RecordingWindow::kClassName;
  EXPECT_GT(Meet(Stranger(0, 2, NumberList({WM_NCDESTROY, WM_DESTROY}), {hostsClass.begin(), hostsClass.end()})), 0);
  PumpPending();

  host.Dispatch("t", "after");
  for (Page& page : pages) {
    SCOPED_TRACE(page.EngineId());
    page.Run("vantrell.evalScript('answered', note)");
    EXPECT_THAT(page.WaitForNotes(2), testing::UnorderedElementsAre("after", "answered"));
    EXPECT_EQ(page.Run("vantrell.invokeSync('isWindowVisible')"), "true");
  }
  MoveWindow(embedding, 0, 0, 260, 180, TRUE);
  EXPECT_TRUE(PumpUntil([&] { return ClientSizeText(pages[0].ContentView()) == "260x180"; }));
  EXPECT_THAT(Unloads(), IsEmpty());
  EXPECT_THAT(visibility, SizeIs(shownOrHidden));

  PostMessageW(pages[1].ContentView(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_THAT(WaitForUnloads(1), ElementsAre("dialog 0"));
}

}  // namespace
}  // namespace test
