// Menus that the library owns. Their nodes come from `new` and their texts from NewText.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi {

// Frees the items from `first` on, with their texts and submenus. Accepts null.
void FreeMenuItemList(VantrellMenuItem* first);
using MenuItemList = Owned<VantrellMenuItem, FreeMenuItemList>;

// One item, enabled and not checked. The texts are copied, and null stays null.
MenuItemList NewMenuItem(const char* menuId, const char* name, const char* extensionId);
// A deep copy of the items from `first` on.
MenuItemList CopyMenuItemList(const VantrellMenuItem* first);

// The first label that an item without a submenu, at any depth, gives to `menuId`; empty when there is none.
std::string FindMenuItemName(const VantrellMenuItem* first, std::string_view menuId);
// For the log: [{menuId: '1',nameUtf8: 'Open',extensionId: undefined}]
std::string MenuItemToText(const VantrellMenuItem* first);

// A list of items that grows at its end.
class MenuChain {
 public:
  // Null while the chain is empty.
  const VantrellMenuItem* First() const { return m_items.get(); }

  void Append(MenuItemList items);
  // Frees those of the chain's top-level items.
  void Remove(const std::vector<const VantrellMenuItem*>& items);
  // Hands all items over and is empty afterwards.
  MenuItemList Take();

 private:
  MenuItemList m_items;
  VantrellMenuItem* m_last = nullptr;  // Only meaningful while there are items.
};

// One of an extension's entries in the host's main menu. An empty placement is the default place.
struct MenuEntry {
  std::string placement;
  MenuItemList item;
};

// What the host's SetMenu gets for one placement.
struct MenuGroup {
  std::string placement;
  MenuChain items;
};

}  // namespace tovi
