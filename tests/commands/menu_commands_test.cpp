#include "commands/menu_commands.h"

#include "commands/command_fixture.h"

namespace tovi::commands {
namespace {

using namespace test;
using namespace testing;

// As in "Open=id[Recent=other] Save=save,off,checked".
std::string Outline(const HostMenu& menu) {
  std::string text;
  for (const HostMenuItem& item : menu) {
    text += (text.empty() ? "" : " ") + item.name + '=' + item.menuId;
    if (!item.enabled) text += ",off";
    if (item.checked) text += ",checked";
    if (!item.submenu.empty()) text += '[' + Outline(item.submenu) + ']';
  }
  return text;
}

class MenuCommands : public CommandFixture {
 protected:
  auto Setting(const std::string& xml) { return Running<CmdSetPanelMenuImpl>("e"_s, Str(xml)); }

  const ExtensionRecord& m_record = AddRecord("e");
};

TEST_F(MenuCommands, BuildsTheHostsMenuFromTheXml) {
  const std::pair<std::string, const char*> kCases[] = {
      {"<MenuItem Label='A'><MenuItem Label='B'/><MenuItem Label='C'/></MenuItem><MenuItem Label='D'/>",
       "A=e_MenuID_1[B=e_MenuID_1 C=e_MenuID_2] D=e_MenuID_4"},
      {"<MenuItem><MenuItem Label='Hidden'/></MenuItem><MenuItem Label='A'/>", "A=e_MenuID_2"},
      {"<MenuItem Label='A' Id='a' Enabled='false' Checked='true'/><MenuItem Label='' Id='' Enabled='False' "
       "Checked='True'/>",
       "A=a,off,checked ="},
      {"<MenuItem Label='\u00C4' Id='1'><MenuItem Label='B' Id='2'><MenuItem Label='C' Id='3'/></MenuItem></MenuItem>",
       "\u00C4=1[B=2[C=3]]"},
  };
  for (const auto& [items, outline] : kCases) {
    Setting("<Menu>" + items + "</Menu>")();
    EXPECT_EQ(Outline(m_host.flyoutMenus["e"]), outline);
  }
}

TEST_F(MenuCommands, TheEmptyTextAndNullClearTheMenu) {
  for (const char* xml : {"", "null"}) {
    Setting("<Menu><MenuItem Label='A'/></Menu>")();
    Setting(xml)();
    EXPECT_THAT(m_host.flyoutMenus["e"], IsEmpty());
    EXPECT_FALSE(m_record.flyoutMenu);
  }
}

TEST_F(MenuCommands, AFailureKeepsThePreviousMenu) {
  Setting("<Menu><MenuItem Label='Old'/></Menu>")();

  for (const char* xml : {"<Menu>", "<Menu/>", "<Other><MenuItem Label='A'/></Other>"})
    EXPECT_THAT(Setting(xml), Fails(24, "Invalid MenuItem(s)")) << xml;
  EXPECT_THAT(m_host.SetMenu.calls, SizeIs(1));
  m_host.SetMenu.Answer(23);
  EXPECT_THAT(Setting("<Menu><MenuItem Label='New'/></Menu>"), Fails(23, StartsWith("SetPanelMenu: ")));

  EXPECT_STREQ(m_record.flyoutMenu->nameUtf8, "Old");
}

TEST_F(MenuCommands, UpdatesAnItemOfAKnownExtensionOnly) {
  const auto update = [&](const char* id, const char* label) {
    return Running<CmdUpdatePanelMenuItemImpl>(Str(id), Str(label), Bool::True(), Bool::False());
  };

  update("e", "Save")();
  EXPECT_THAT(update("x", "Save"), Fails(22, "Extension not found: x"));
  EXPECT_THAT(update("e", ""), Fails(24, "menuItemLabel not set"));
  EXPECT_THAT(m_host.UpdateMenuItem.calls, ElementsAre("e, Save, 1, 0"));

  m_host.UpdateMenuItem.Answer(15);
  EXPECT_THAT(update("e", "Save"), Fails(38, "result != VantrellErrorCode_success"));
}

}  // namespace
}  // namespace tovi::commands
