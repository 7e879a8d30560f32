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

}  // namespace
}  // namespace test
