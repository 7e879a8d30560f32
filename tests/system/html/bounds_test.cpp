// A page holds only so much of the library, and what it is refused does not cost another page anything.

#include "core/host/request_limits.h"
#include "support/default_browser.h"
#include "system/html/panel_fixture.h"

namespace test {
namespace {

using Bounds = PanelFixture;
using namespace tovi::limits;

TEST_F(Bounds, AListenerPastThePagesLimitIsRefusedUntilAnotherIsRemoved) {
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");
  const std::string limit = std::to_string(kListenersPerPanel);

  EXPECT_EQ(page.Run("added = 0; for (var i = 0; i < " + limit +
                     " / 2; ++i) {"
                     "  added += vantrell.addEventListener('t' + i, note);"
                     "  added += vantrell.addMessageListener('m' + i, note); }"
                     "[added, vantrell.addEventListener('t', note), vantrell.addMessageListener('m', note)]"),
            "[" + limit + ",false,false]");
  EXPECT_THAT(host.Log(), HasSubstr("The page of a has " + limit + " listeners, as many as a page may have"));
  EXPECT_EQ(page.Run("[vantrell.removeEventListener('t0', note), vantrell.addEventListener('t', note),"
                     " vantrell.addEventListener('u', note)]"),
            "[true,true,false]");
  EXPECT_EQ(other.Run("vantrell.addEventListener('t', note)"), "true");

  host.Dispatch("t");
  EXPECT_THAT(page.WaitForNotes(1), ElementsAre(HasSubstr(R"("type":"t")")));
  EXPECT_THAT(other.WaitForNotes(1), ElementsAre(HasSubstr(R"("type":"t")")));
}

TEST_F(Bounds, AScriptPastThePagesLimitGetsNoReplyAndTheOthersAreServed) {
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");
  const std::string limit = std::to_string(kQueuedScriptsPerPanel);
  const int order = page.Start("for (var i = 0; i <= " + limit + "; ++i) vantrell.evalScript(String(i), note)");
  ASSERT_TRUE(FinishesWithoutTheHost(page, order));
  EXPECT_THAT(host.Log(), HasSubstr("The page of a has " + limit + " scripts queued, as many as a page may have"));

  other.Run("vantrell.evalScript('other', note)");
  EXPECT_THAT(other.WaitForNotes(1), ElementsAre("other"));
  EXPECT_THAT(page.Notes(), SizeIs(kQueuedScriptsPerPanel));
  EXPECT_THAT(page.Notes().back(), std::to_string(kQueuedScriptsPerPanel - 1));
  page.Run("vantrell.evalScript('again', note)");
  EXPECT_EQ(page.WaitForNotes(kQueuedScriptsPerPanel + 1).back(), "again");
}

TEST_F(Bounds, APageStartsOnlySoManyBrowsersWithinThePeriod) {
  const DefaultBrowser browser;
  browser.Record();
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");
  const std::string call = "engine.call('RpcOpenUrlInBrowser', 'https://a.test/')";

  EXPECT_EQ(page.Run("refused = 0; for (var i = 0; i <= " + std::to_string(kBrowserStartsPerPanel) + "; ++i) { try { " +
                     call + "; } catch (error) { ++refused; } } refused"),
            "1");
  EXPECT_THAT(host.Log(), HasSubstr("The page of a has started " + std::to_string(kBrowserStartsPerPanel) +
                                    " browsers within 60 s, as many as a page may; refused"));
  EXPECT_EQ(other.Run(call), "null");
}

}  // namespace
}  // namespace test
