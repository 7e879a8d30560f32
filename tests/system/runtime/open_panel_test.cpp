// The exports whose effect only a running panel can show.

#include <gmock/gmock.h>

#include <thread>

#include "support/page.h"
#include "support/test_host.h"

namespace test {
namespace {

using namespace testing;

TEST(OpenPanel, ReadsTheHostsNewStateWhenItHearsOfTheChange) {
  TestHost host;
  host.Install(PageManifest("a"));
  ASSERT_EQ(host.Setup(/*isApplicationOffline=*/1), 0);
  Page page = Page::Open("a");
  page.Run(R"(
    noteState = function () {
      var host = JSON.parse(vantrell.invokeSync("getHostEnvironment"));
      note([host.isAppOnline, host.appSkinInfo.baseFontSize, vantrell.invokeSync("getScaleFactor")].join());
    };
    vantrell.addEventListener("com.corlo.tovi.events.AppOnline", noteState);
    vantrell.addEventListener("com.corlo.tovi.events.ThemeColorChanged", noteState);
    noteState();
  )");

  const VantrellStateChangeData online{VantrellGoOnline, 0, nullptr}, reskin{VantrellReskin, 0, &host.skin};
  EXPECT_EQ(VantrellNotifyStateChange(nullptr, &online), 0);
  page.WaitForNotes(2);
  host.skin.baseFontSize = 20;
  EXPECT_EQ(VantrellSetScaleFactor(1.5f), 0);
  EXPECT_EQ(VantrellNotifyStateChange(nullptr, &reskin), 0);
  host.skin.baseFontSize = 99;

  EXPECT_THAT(page.WaitForNotes(3), ElementsAre("false,12,1", "true,12,1", "true,20,1.5"));
}

TEST(OpenPanel, IsStartedByItsEvent) {
  TestHost host;
  host.Install(PageManifest("a").StartOn("wake"));
  host.Install(PageManifest("b").StartOn("something else"));
  ASSERT_EQ(host.Setup(), 0);

  host.Dispatch("wake");

  Page::Await("a");
  EXPECT_THAT(host.GetPanel.calls, ElementsAre("a"));
}

TEST(OpenPanel, FromTheHostsListWorksLikeAnyOtherAndHoldsThatListInPlace) {
  TestHost host;
  const std::string file = host.folder.Write("plug-ins/notes.html", PageHtml());
  const std::string script = host.folder.Write("plug-ins/notes.jsx", "prelude");
  VantrellHtmlPanelItem item{};
  item.scriptPath = script.c_str();
  item.extensionData.mainUTF8Path = file.c_str();
  item.extensionData.windowType = VantrellWindowType_Panel;
  item.extensionData.showWindowOnCreate = 1;
  ASSERT_EQ(host.Setup(), 0);
  ASSERT_EQ(VantrellSetHtmlPanelList(nullptr, &item), 0);
  const std::string id = host.menus.at("").front().extensionId;

  Page page = Page::Open(id);
  page.Run("vantrell.evalScript('1 + 1', note)");

  EXPECT_THAT(page.WaitForNotes(1), ElementsAre("1 + 1"));
  EXPECT_THAT(host.EvalScript.calls, AllOf(SizeIs(2), Each(StartsWith("htmlpanelengine--"))));
  EXPECT_EQ(VantrellSetHtmlPanelList(nullptr, &item), VantrellErrorCode_needToClosePreviousHtmlPanels);
  ASSERT_EQ(VantrellUnloadExtension(id.c_str()), 0);
  EXPECT_EQ(VantrellSetHtmlPanelList(nullptr, &item), 0);
  EXPECT_THAT(host.UnregisterExtension.calls, ElementsAre(id));
}

TEST(OpenPanel, FromTheHostsListKeepsItsRecordWhenCallbacksMixLoadingAndReplacing) {
  TestHost host;
  const std::string file = host.folder.Write("plug-ins/notes.html", PageHtml());
  VantrellHtmlPanelItem item{};
  item.extensionData.mainUTF8Path = file.c_str();
  item.extensionData.windowType = VantrellWindowType_Panel;
  ASSERT_EQ(host.Setup(), 0);
  ASSERT_EQ(VantrellSetHtmlPanelList(nullptr, &item), 0);
  const std::string id = host.menus.at("").front().extensionId;

  host.UnregisterExtension = [](const char* leaving) { return VantrellLoadExtension(leaving); };
  host.GetPanel = [&](const char* opening, void** view, VantrellHtmlViewCallbacks* callbacks) {
    host.UnregisterExtension.Answer(0);
    EXPECT_EQ(VantrellSetHtmlPanelList(nullptr, &item), VantrellErrorCode_needToClosePreviousHtmlPanels);
    return host.panels.GetPanel(opening, view, callbacks);
  };
  EXPECT_EQ(VantrellSetHtmlPanelList(nullptr, &item), 0);

  Page::Await(id);
  EXPECT_EQ(VantrellUnloadExtension(id.c_str()), 0);
}

TEST(OpenPanel, DoesNotHoldUpAProcessThatEndsWithoutTerminating) {
  const auto run = [] {
    TestHost host;
    host.Install(PageManifest("a"));
    if (host.Setup() != 0) std::exit(1);
    Page::Open("a");
    std::thread([] {
      for (;;) TestHost::Dispatch("noise");
    }).detach();
    const auto& noise = host.Listen("noise");
    std::exit(PumpUntil([&] { return noise.size() > 100; }) ? 7 : 2);
  };
  EXPECT_EXIT(run(), ExitedWithCode(7), "");
}

}  // namespace
}  // namespace test
