#include <gmock/gmock.h>

#include <list>

#include "support/test_host.h"

namespace test {
namespace {

using namespace testing;

class PanelList : public Test {
 protected:
  // An existing file's path, which lasts as long as the test.
  const char* File(const std::string& name) { return m_paths.emplace_back(host.folder.Write(name, "")).c_str(); }

  VantrellDervanePanelItem Movie(const std::string& name, const VantrellDervanePanelItem* next = nullptr) {
    VantrellDervanePanelItem item{};
    item.path = File(name);
    item.next = next;
    return item;
  }

  VantrellHtmlPanelItem Page(const char* name, const VantrellHtmlPanelItem* next = nullptr) {
    VantrellHtmlPanelItem item{};
    item.next = next;
    item.extensionData.mainUTF8Path = File(std::string("pages/") + name + ".HTML");
    item.extensionData.windowType = VantrellWindowType_Panel;
    item.extensionData.menuUTF8Name = item.extensionData.extensionUTF8Id = name;
    return item;
  }

  const HostMenuItem& LastItem() { return host.menus.at("").back(); }
  const HostExtension& LastPanel() { return host.extensions.at(LastItem().extensionId); }

  TestHost host;

 private:
  std::list<std::string> m_paths;
};

TEST_F(PanelList, AMoviesNameGivesItsLabelAndGeometry) {
  ASSERT_EQ(host.Setup(), 0);
  const std::pair<const char*, const char*> cases[] = {
      {"v1.2/Swatches.240_320_10_20.bvk", "10,20 240x320"},
      {"Swatches.240x320.BVK", "0,0 240x320"},
      {"Swatches.bvk", "0,0 300x150"},
      {"Swatches.1_2_3_4_5.bvk", "3,4 1x2"},
  };
  for (const auto& [file, geometry] : cases) {
    const VantrellDervanePanelItem movie = Movie(file);
    ASSERT_EQ(VantrellSetDervanePanelList(nullptr, &movie), 0) << file;
    EXPECT_THAT(LastItem(), FieldsAre(StartsWith("bvkpanelmenu-"), "Swatches", StartsWith("bvkpanel-Swatches-"), true,
                                      false, IsEmpty()));
    EXPECT_EQ(LastPanel().size, geometry);
    EXPECT_EQ(LastPanel().mainPath, movie.path);
    EXPECT_EQ(LastPanel().playerType, VantrellExtensionPlayerType_BvkPanel);
  }
  EXPECT_THAT(std::set(host.RegisterExtension.calls.begin(), host.RegisterExtension.calls.end()), SizeIs(4))
      << "an id was used twice";
}

TEST_F(PanelList, AMovieGetsTheIconsThatExistAndThatItsHostKnows) {
  VantrellDervanePanelItem movie = Movie("a.bvk");
  movie.iconPathNormal = File("n.png");
  movie.iconPathRollOver = "C:\\missing.png";
  movie.iconPathDisable = File("d.png");
  movie.iconPathDarkRollOver = File("dr.png");
  for (const int version : {1, 2}) {
    host.data.version = version;
    ASSERT_EQ(host.Setup(), 0);
    ASSERT_EQ(VantrellSetDervanePanelList(nullptr, &movie), 0);
    EXPECT_THAT(LastPanel().icons, ElementsAre(movie.iconPathNormal, "", movie.iconPathDisable, "",
                                               version == 2 ? movie.iconPathDarkRollOver : ""));
    VantrellTerminate();
  }
}

TEST_F(PanelList, APageIsRegisteredAsDescribedUnderAnIdOfAnyLength) {
  ASSERT_EQ(host.Setup(), 0);
  const std::string longName(1000, 'n');
  VantrellGeometry size{5, 6, 200, 100};
  VantrellHtmlPanelItem page = Page("Notes");
  page.extensionData.extensionUTF8Id = longName.c_str();
  page.extensionData.minSize = &size;
  page.extensionData.iconPathDarkNormal = File("dn.png");

  ASSERT_EQ(VantrellSetHtmlPanelList(nullptr, &page), 0);

  EXPECT_THAT(LastItem().menuId, StartsWith("htmlpanelmenu-"));
  EXPECT_THAT(LastItem().extensionId, StartsWith("htmlpanel-" + longName + "-"));
  EXPECT_THAT(LastPanel(),
              FieldsAre("Trusted", VantrellExtensionPlayerType_Html, VantrellWindowType_Panel, false, "Notes",
                        LastItem().extensionId, _, "(null)", _, page.extensionData.mainUTF8Path, "0,0 0x0",
                        "0,0 200x100", "(null)", ElementsAre("", "", "", page.extensionData.iconPathDarkNormal, "")));
}

TEST_F(PanelList, AListReplacesOnlyThePanelsOfItsKind) {
  host.Install(Manifest("installed").Menu("Installed"));
  ASSERT_EQ(host.Setup(), 0);
  const auto b = Movie("B.bvk"), a = Movie("A.bvk", &b), c = Movie("C.bvk");
  const auto p = Page("P"), q = Page("Q");

  ASSERT_EQ(VantrellSetDervanePanelList(nullptr, &c), 0);
  ASSERT_EQ(VantrellSetDervanePanelList(nullptr, &a), 0);
  EXPECT_THAT(NamesOf(host.menus[""]), ElementsAre("Installed", "---", "A", "B"));
  ASSERT_EQ(VantrellSetHtmlPanelList("", &p), 0);
  EXPECT_THAT(NamesOf(host.menus[""]), ElementsAre("Installed", "---", "A", "B", "---", "P"));
  ASSERT_EQ(VantrellSetDervanePanelList(nullptr, &c), 0);
  ASSERT_EQ(VantrellSetHtmlPanelList(nullptr, &q), 0);

  EXPECT_THAT(NamesOf(host.menus[""]), ElementsAre("Installed", "---", "C", "---", "Q"));
  EXPECT_THAT(host.extensions,
              ElementsAre(Key(StartsWith("bvkpanel-C-")), Key(StartsWith("htmlpanel-Q-")), Key("installed")));
}

TEST_F(PanelList, AMenuPositionOfItsOwnHoldsOnlyThePanels) {
  host.Install(Manifest("installed").Menu("Installed"));
  ASSERT_EQ(host.Setup(), 0);
  const auto movie = Movie("A.bvk");
  ASSERT_EQ(VantrellSetDervanePanelList("Panels", &movie), 0);
  EXPECT_THAT(NamesOf(host.menus["Panels"]), ElementsAre("A"));
}

TEST_F(PanelList, SkipsUnusableItemsAndReportsWhatTheHostRefuses) {
  ASSERT_EQ(host.Setup(), 0);
  VantrellDervanePanelItem pathless{}, unnamed = Movie(".bvk", &pathless), text = Movie("a.txt", &unnamed);
  VantrellDervanePanelItem missing = Movie("b.bvk", &text), garbled = Movie("c.bvk", &missing);
  missing.path = "C:\\missing.bvk";
  garbled.path = "C:\\\xe2";
  VantrellHtmlPanelItem blank{}, overlong = Page(std::string(230, 'n').c_str(), &blank);
  overlong.extensionData.menuUTF8Name = overlong.extensionData.extensionUTF8Id = "Overlong";
  VantrellHtmlPanelItem dialog = Page("Dialog", &overlong);
  dialog.extensionData.windowType = VantrellWindowType_Modeless;
  EXPECT_EQ(VantrellSetDervanePanelList(nullptr, &garbled), VantrellErrorCode_unexpectedValue);
  EXPECT_EQ(VantrellSetHtmlPanelList(nullptr, &dialog), VantrellErrorCode_unexpectedValue);
  EXPECT_THAT(host.RegisterExtension.calls, IsEmpty());

  const auto good = Movie("Good.bvk");
  pathless.next = &good;
  host.RegisterExtension.Answer(20);
  EXPECT_EQ(VantrellSetDervanePanelList(nullptr, &garbled), 0);
  EXPECT_THAT(NamesOf(host.menus[""]), ElementsAre("Good"));

  host.SetMenu.Answer(1);
  EXPECT_EQ(VantrellSetDervanePanelList(nullptr, &good), VantrellErrorCode_extensionMenuCreationFailed);
}

}  // namespace
}  // namespace test
