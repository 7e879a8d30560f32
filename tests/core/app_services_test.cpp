#include <clocale>

#include "core/host/skin.h"
#include "support/core_fixture.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr auto kBvkPanel = VantrellExtensionPlayerType_BvkPanel;
constexpr auto kBvk = VantrellExtensionPlayerType_Bvk;
constexpr auto kHtml = VantrellExtensionPlayerType_Html;

std::string Labels(const MenuGroup& group) {
  std::string labels;
  for (const VantrellMenuItem* item = group.items.First(); item; item = item->next)
    labels += (labels.empty() ? "" : " ") + TextOf(item->nameUtf8);
  return labels;
}

MenuItemList Items(std::initializer_list<const char*> labels) {
  MenuChain chain;
  for (const char* label : labels) chain.Append(NewMenuItem(label, label, nullptr));
  return chain.Take();
}

struct AppServices : CoreFixture {
  IAppServices& App() { return *Get<IAppServices>(); }

  void AddWithMenu(const char* label, const char* placement = "") {
    App().AddMenuItem(AddRecord(label).menuEntries.emplace_back(placement, Items({label})));
  }
};

TEST_F(AppServices, FindsTheFirstRecordWithExactlyThatId) {
  const ExtensionRecord* first = &AddRecord("a");
  const ExtensionRecord* nameless = &AddRecord("");
  const ExtensionRecord* second = &AddRecord("a");
  EXPECT_EQ(App().FindExtension("a"), first);
  EXPECT_EQ(App().FindExtension("A"), nullptr);
  EXPECT_EQ(App().FindExtension(static_cast<const char*>(nullptr)), nameless);

  App().RemoveExtension("unknown");
  App().RemoveExtensionAt(3);
  App().RemoveExtension("a");
  EXPECT_EQ(App().GetExtensionCount(), 2);
  EXPECT_EQ(App().FindExtension("a"_s), second);
  EXPECT_EQ(App().FindExtensionIndex("a"), 1);
  EXPECT_EQ(App().GetExtensionAt(2), nullptr);
}

TEST_F(AppServices, ReadsTheHostsVersionNumbers) {
  for (const auto& [text, major, minor] : {std::tuple("16", 16, 0), {"16.1.2", 16, 1}, {".5", 0, 5}, {"7b.x", 7, 0}}) {
    m_host.data.appVersion = text;
    EXPECT_EQ(std::pair(App().GetHostMajorVersion(), App().GetHostMinorVersion()), std::pair(major, minor)) << text;
    Stop();
  }
}

TEST_F(AppServices, CountsAttachedMoviesByKind) {
  for (const auto kind : {kBvkPanel, kBvk, kBvk, kHtml}) AddRecord("attached", kind).attachedToStageManager = true;
  AddRecord("detached", kBvkPanel);
  EXPECT_EQ(App().CountLoadedExtensions(), 1);
  EXPECT_EQ(App().CountLoadedManifestBvkExtensions(), 2);
}

TEST_F(AppServices, KnowsWhetherAnotherExtensionHasAnEngineAllocated) {
  AddRecord("idle").scriptEngineId = "shared";
  ExtensionRecord& user = AddRecord("user");
  user.scriptEngineId = "shared";
  user.engineAllocated = true;
  EXPECT_TRUE(App().IsScriptEngineInUse("shared", "idle"));
  EXPECT_TRUE(App().IsScriptEngineInUse("shared", nullptr));
  EXPECT_FALSE(App().IsScriptEngineInUse("shared", "user"));
  user.scriptEngineId.clear();
  EXPECT_FALSE(App().IsScriptEngineInUse("", nullptr));
}

TEST_F(AppServices, SortsEachMenuAsTheUserInterfaceLocaleDoesWithoutTouchingTheHostsLocale) {
  const std::string hostLocale = std::setlocale(LC_COLLATE, nullptr);
  for (const auto& [locale, sorted] : {std::pair("de_DE", "Äpple apple2 Berry zoo"),
                                       {"sv_SE", "apple2 Berry zoo Äpple"},
                                       {"sv_XM", "apple2 Berry zoo Äpple"},
                                       {"no such locale", "Äpple apple2 Berry zoo"}}) {
    m_host.data.userInterfaceLocale = locale;
    AddWithMenu("tool", "Tools");
    for (const char* label : {"zoo", "Äpple", "Berry", "apple2"}) AddWithMenu(label);
    AddRecord("without a menu");
    App().RegisterMenus();

    const std::vector<MenuGroup>& groups = App().GetMenuItems();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].placement + ": " + Labels(groups[0]), "Tools: tool");
    EXPECT_EQ(Labels(groups[1]), sorted) << locale;
    Stop();
  }
  EXPECT_EQ(std::setlocale(LC_COLLATE, nullptr), hostLocale);
}

TEST_F(AppServices, RemovesOnlyOneKindOfPanelItemsFromTheHolder) {
  AddWithMenu("manifest");
  App().RegisterMenus();
  App().CopyDefaultMenuToHolder();
  App().AppendMenuItems(Items({"b1", "b2"}), kBvkPanel);
  App().AppendMenuItems(Items({"h1"}), kHtml);
  App().AppendMenuItems(Items({"b3"}), kBvkPanel);
  App().AppendMenuItems(nullptr, kHtml);
  EXPECT_EQ(Labels(App().GetMenuHolder()), "manifest b1 b2 h1 b3");

  App().RemoveMenuItems(kBvkPanel);
  App().AppendMenuItems(Items({"b4"}), kBvkPanel);
  EXPECT_EQ(Labels(App().GetMenuHolder()), "manifest h1 b4");

  App().ClearMenuItems();
  App().AppendMenuItems(Items({"b5"}), kBvkPanel);
  App().RemoveMenuItems(kHtml);
  EXPECT_EQ(Labels(App().GetMenuHolder()), "b5");
  EXPECT_EQ(Labels(App().GetMenuItems().at(0)), "manifest");
}

TEST_F(AppServices, NamesOnlyTheLeavesOfAMenu) {
  ExtensionRecord& record = AddRecord("a");
  record.flyoutMenu = Items({"parent", "last"});
  record.flyoutMenu->submenu = NewMenuItem("7", "Nested", nullptr).release();
  record.menuEntries.emplace_back("", NewMenuItem(nullptr, "---", nullptr));
  record.menuEntries.emplace_back("", NewMenuItem("7", "Main", "a"));

  EXPECT_EQ(App().GetFlyoutMenuItemName(&record, "7"), "Nested");
  EXPECT_EQ(App().GetFlyoutMenuItemName(&record, "last"), "last");
  EXPECT_EQ(App().GetFlyoutMenuItemName(&record, "parent"), "");
  EXPECT_EQ(App().GetFlyoutMenuItemName(nullptr, "7"), "");
  EXPECT_EQ(App().GetMenuItemName(&record, "7"), "Main");
}

TEST(Menu, IsCopiedWholeAndRenderedForTheLog) {
  MenuItemList menu = Items({"a", "b"});
  menu->submenu = NewMenuItem("1", nullptr, "x").release();
  menu->submenu->isEnabled = false;
  menu->next->isChecked = true;
  const MenuItemList copy = CopyMenuItemList(menu.get());
  menu.reset();

  EXPECT_EQ(MenuItemToText(copy.get()),
            "[{menuId: 'a',nameUtf8: 'a',extensionId: undefined,submenu: [{menuId: '1',nameUtf8: undefined,"
            "extensionId: 'x'}]},{menuId: 'b',nameUtf8: 'b',extensionId: undefined}]");
  EXPECT_TRUE(copy->isEnabled && !copy->isChecked && !copy->submenu->isEnabled && copy->next->isChecked);
  EXPECT_EQ(MenuItemToText(nullptr), "[]");
}

TEST_F(AppServices, KeepsItsOwnCopyOfTheSkinWithBothFormsOfEachColour) {
  const VantrellSkinInfo* kept = App().GetSkinInfo();
  char family[] = "Serif";
  VantrellGradientStop stops[] = {{0, {1, 2, 3, 4}}, {1, {5, 6, 7, 8}}};
  VantrellUIColor gradient = {VantrellColorType_Gradient,
                              VantrellAntialiasLevel_High,
                              {.gradient = {VantrellGradientType_Linear, {0, 1}, 2, stops}}};
  const VantrellSkinInfo skin = {9, family, nullptr, &m_host.panelColor, &gradient, &m_host.appBarColor};
  const CapturedLog log;
  App().SetSkinInfo(&skin);
  EXPECT_THAT(log.Lines(), ElementsAre("INFO Copy RGB Background Color Information for Panel",
                                       "INFO Copy sRGB Background Color Information for AppBar",
                                       "INFO Fallback: Copy sRGB Background Color Information for AppBar for RGB usage",
                                       "INFO Copy sRGB Background Color Information for Panel"));
  family[0] = '!';
  stops[1] = {};
  App().SetSkinInfo(nullptr);
  App().SetSkinInfo(kept);

  ASSERT_EQ(App().GetSkinInfo(), kept);
  EXPECT_EQ(kept->baseFontSize, 9);
  EXPECT_STREQ(kept->baseFontFamily, "Serif");
  EXPECT_EQ(kept->panelBackgroundColor->color.rgb.red, m_host.panelColor.color.rgb.red);
  EXPECT_EQ(kept->panelBackgroundColorSRGB->color.rgb.red, m_host.appBarColor.color.rgb.red);
  for (const VantrellUIColor* color : {kept->appBarBackgroundColor, kept->appBarBackgroundColorSRGB}) {
    ASSERT_EQ(color->color.gradient.numStops, 2u);
    EXPECT_EQ(color->color.gradient.arrGradientStop[1].color.blue, 7);
  }

  gradient.color.gradient.arrGradientStop = nullptr;
  App().SetSkinInfo(&skin);
  EXPECT_EQ(kept->appBarBackgroundColor->color.gradient.numStops, 0u);
}

TEST(Skin, IsJudgedByItsFirstCompletePair) {
  VantrellUIColor good = {VantrellColorType_RGB, VantrellAntialiasLevel_High, {.rgb = {9, 9, 9, 9}}};
  VantrellUIColor badType = {VantrellColorType(-1), VantrellAntialiasLevel_None, {}};
  VantrellUIColor badLevel = {VantrellColorType_RGB, VantrellAntialiasLevel(3), {}};
  VantrellUIColor badGradient = {VantrellColorType_Gradient, VantrellAntialiasLevel_None, {.gradient = {}}};
  badGradient.color.gradient.type = VantrellGradientType(1);

  const std::pair<VantrellSkinInfo, bool> cases[] = {
      {{0, nullptr, &good, &good, nullptr, &badType}, true},
      {{0, nullptr, &badType, nullptr, &good, &good}, true},
      {{0, nullptr, &good, &badLevel, &good, &good}, false},
      {{0, nullptr, &badGradient, &good, nullptr, nullptr}, false},
      {{0, nullptr, nullptr, nullptr, &badType, &good}, false},
      {{0, nullptr, &good, nullptr, nullptr, &good}, false},
  };
  for (const auto& row : cases) EXPECT_EQ(IsSkinInfoValid(&row.first), row.second) << "row " << &row - cases;
  EXPECT_FALSE(IsSkinInfoValid(nullptr));
}

}  // namespace
}  // namespace tovi
