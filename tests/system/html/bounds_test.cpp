// A page holds only so much of the library, and what it is refused does not cost another page anything.

#include "core/host/request_limits.h"
#include "support/default_browser.h"
#include "support/stand_in.h"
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

TEST_F(Bounds, AScriptPastThePagesLimitIsAnsweredAsFailedAndTheOthersAreServed) {
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");
  const std::string limit = std::to_string(kQueuedScriptsPerPanel);
  const int order = page.Start("for (var i = 0; i < " + limit + " + 2; ++i) vantrell.evalScript(String(i), note)");
  ASSERT_TRUE(FinishesWithoutTheHost(page, order));

  other.Run("vantrell.evalScript('other', note)");
  EXPECT_THAT(other.WaitForNotes(1), ElementsAre("other"));
  std::vector<std::string> expected(2, "EvalScript error.");
  for (size_t i = 0; i < kQueuedScriptsPerPanel; ++i) expected.push_back(std::to_string(i));
  EXPECT_THAT(page.WaitForNotes(kQueuedScriptsPerPanel + 2), testing::UnorderedElementsAreArray(expected));

  page.Run("vantrell.evalScript('again', note)");
  EXPECT_EQ(page.WaitForNotes(kQueuedScriptsPerPanel + 3).back(), "again");
  const std::string refusal = "The page of a has " + limit + " scripts queued, as many as a page may have";
  EXPECT_THAT(host.Log(), HasSubstr("Refused 2 times in all: " + refusal));
}

TEST_F(Bounds, WhatAPagePostsWhileTheHostIsBusyIsHeldWithinACountAndANumberOfBytes) {
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");
  struct Case {
    size_t taken, padding;
  };
  // Titles of a few bytes meet the count, and titles of a quarter of the bytes meet the bytes.
  for (const Case& test : {Case{kPostsPerPanel, 1}, Case{4, kPostedBytesPerPanel / 4 - 1}}) {
    const std::string taken = std::to_string(test.taken);
    const int order = page.Start("pad = new Array(" + std::to_string(test.padding + 1) +
                                 ").join('x'); for (var i = 0; i <= " + taken +
                                 "; ++i) vantrell.invokeSync('setWindowTitle', i + pad);"
                                 "engine.call('RpcRequestOpenExtension', 'none', '')");
    ASSERT_TRUE(FinishesWithoutTheHost(page, order));
    EXPECT_EQ(page.Finish(order), "38") << taken;
    ASSERT_TRUE(FinishesWithoutTheHost(other, other.Start("vantrell.invokeSync('setWindowTitle', 'mine')")));
    PumpPending();

    EXPECT_EQ(page.Run("vantrell.invokeSync('getWindowTitle') == " + taken + " - 1 + pad"), "true") << taken;
    EXPECT_EQ(other.Run("vantrell.invokeSync('getWindowTitle')"), "mine");
    page.Run("vantrell.invokeSync('setWindowTitle', 'again')");
    PumpPending();
    EXPECT_EQ(page.Run("vantrell.invokeSync('getWindowTitle')"), "again");
    EXPECT_THAT(host.Log(), HasSubstr("Refused 2 times in all: The page of a has " + taken + " requests of"));
  }
}

TEST_F(Bounds, PagesOpenOnlySoManyPanelsAtTheirRequestsWhileTheHostsOwnLoadsDoNotCount) {
  const std::string limit = std::to_string(kPanelsOpenedOnRequest);
  for (size_t i = 0; i <= kPanelsOpenedOnRequest; ++i) host.Install(PageManifest("p" + std::to_string(i)));
  Start({"a", "b", "own"});
  const std::vector<HostEvent>& loads = host.Listen("com.corlo.tovi.events.ExtensionLoaded");
  Page a = Page::Open("a");
  Page b = Page::Open("b");
  a.Run("for (var i = 0; i < " + limit +
        " - 1; ++i) vantrell.invokeSync('requestOpenExtension', {extensionId: 'p' + i})");
  b.Run("vantrell.invokeSync('requestOpenExtension', {extensionId: 'p' + (" + limit +
        " - 1)}); vantrell.invokeSync('requestOpenExtension', {extensionId: 'p' + " + limit + "})");
  const std::string refusal =
      "Extensions have " + limit + " panels open at their requests, as many as they may; b may not open p" + limit;
  EXPECT_TRUE(PumpUntil([&] { return host.Log().find(refusal) != std::string::npos; }));
  EXPECT_TRUE(PumpUntil([&] { return loads.size() >= 2 + kPanelsOpenedOnRequest; }));
  PumpPending();
  EXPECT_THAT(loads, SizeIs(2 + kPanelsOpenedOnRequest));
  EXPECT_EQ(Page::Open("own").Run("vantrell.invokeSync('getBundleId')"), "own");

  EXPECT_EQ(VantrellUnloadExtension("p0"), 0);
  a.Run("vantrell.invokeSync('requestOpenExtension', {extensionId: 'p' + " + limit + "})");
  EXPECT_EQ(Page::Await("p" + limit).Run("vantrell.invokeSync('getBundleId')"), "p" + limit);
}

TEST_F(Bounds, APageStartsOnlySoManyBrowsersWithinThePeriod) {
  const DefaultBrowser browser;
  browser.Record();
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");
  const std::string call = "engine.call('RpcOpenUrlInBrowser', 'https://a.test/')";

  EXPECT_EQ(page.Run("refused = 0; for (var i = 0; i <= " + std::to_string(kBrowserStartsPerExtension) +
                     "; ++i) { try { " + call + "; } catch (error) { ++refused; } } refused"),
            "1");
  EXPECT_THAT(host.Log(), HasSubstr("a has started " + std::to_string(kBrowserStartsPerExtension) +
                                    " browsers within 60 s, as many as an extension may; refused"));
  EXPECT_EQ(other.Run(call), "null");
}

// A jump without an account opens its address at once; with one, the address that its answer carries.
TEST_F(Bounds, EveryBrowserThatAPageStartsCountsAgainstItsOneBound) {
  const StandIn identity{kIdentityLibrary};
  const DefaultBrowser browser;
  browser.Record();
  Start({"a", "other"});
  Page page = Page::Open("a");
  Page other = Page::Open("other");
  page.Run(R"(
    request = {olkRef: '18446744073709551000', openBrowser: 'true', url: 'https://a.test/', userAccountGuid: '',
               clientId: 'c', clientSecret: 'secret', scope: 's', targetClientId: 't', targetScope: 's',
               targetResponseType: 'r', targetLocale: 'l'};
    jump = function () { return JSON.parse(vantrell.invokeSync('olkAttemptSSOJumpWorkflows', request)).result; };
    vantrell.addEventListener('com.corlo.tovi.events.internal.olk.SSOStatus', function (event) {
      if (event.data.status != 3002) note(event.data.status);
    }))");

  EXPECT_EQ(page.Run("jump()"), "false");
  EXPECT_THAT(identity.Calls(), IsEmpty());
  // A jump runs until the host's thread has opened its address.
  page.Run("request.olkRef = vantrell.invokeSync('olkConnect', {})");
  const int order = page.Start("[jump(), jump()]");
  ASSERT_TRUE(FinishesWithoutTheHost(page, order));
  EXPECT_EQ(page.Finish(order), "[true,false]");

  EXPECT_EQ(page.Run("opened = 0; for (var i = 0; i < 20; ++i) { opened += jump(); try { engine.call("
                     "'RpcOpenUrlInBrowser', 'https://a.test/'); ++opened; } catch (error) {} } opened"),
            std::to_string(kBrowserStartsPerExtension - 1));
  // Logged once, however many were refused.
  const std::string log = host.Log(), refusal = "a has started " + std::to_string(kBrowserStartsPerExtension) +
                                                " browsers within 60 s, as many as an extension may; refused";
  EXPECT_EQ(log.find(refusal), log.rfind(refusal));
  EXPECT_NE(log.find(refusal), std::string::npos);
  // A jump with an account is served, but its browser is not asked.
  EXPECT_EQ(page.Run("request.userAccountGuid = 'account-1', jump()"), "true");
  EXPECT_THAT(page.WaitForNotes(1), ElementsAre("3003"));
  EXPECT_THAT(browser.TakeRuns(kBrowserStartsPerExtension), SizeIs(kBrowserStartsPerExtension));

  EXPECT_EQ(other.Run("engine.call('RpcOpenUrlInBrowser', 'https://other.test/')"), "null");
  EXPECT_EQ(browser.TakeArguments(), "[https://other.test/]");
}

}  // namespace
}  // namespace test
