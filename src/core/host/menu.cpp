#include "core/host/menu.h"

#include <set>
#include <utility>

#include "core/host/c_text.h"

namespace tovi {
namespace {

std::string Quoted(const char* text) { return text ? "'" + std::string(text) + "'" : "undefined"; }

}  // namespace

void FreeMenuItemList(VantrellMenuItem* first) {
  while (VantrellMenuItem* item = first) {
    first = item->next;
    FreeMenuItemList(item->submenu);
    delete[] item->extensionId;
    delete[] item->nameUtf8;
    delete[] item->menuId;
    delete item;
  }
}

MenuItemList NewMenuItem(const char* menuId, const char* name, const char* extensionId) {
  MenuItemList item(new VantrellMenuItem{});
  item->menuId = NewTextOrNull(menuId);
  item->nameUtf8 = NewTextOrNull(name);
  item->extensionId = NewTextOrNull(extensionId);
  item->isEnabled = true;
  return item;
}

MenuItemList CopyMenuItemList(const VantrellMenuItem* first) {
  MenuChain copies;
  for (const VantrellMenuItem* item = first; item; item = item->next) {
    MenuItemList copy = NewMenuItem(item->menuId, item->nameUtf8, item->extensionId);
    copy->submenu = CopyMenuItemList(item->submenu).release();
    copy->isEnabled = item->isEnabled;
    copy->isChecked = item->isChecked;
    copies.Append(std::move(copy));
  }
  return copies.Take();
}

std::string FindMenuItemName(const VantrellMenuItem* first, std::string_view menuId) {
  std::string name;
  for (const VantrellMenuItem* item = first; item && name.empty(); item = item->next) {
    if (item->submenu)
      name = FindMenuItemName(item->submenu, menuId);
    else if (item->menuId && item->menuId == menuId)
      name = OrEmpty(item->nameUtf8);
  }
  return name;
}

std::string MenuItemToText(const VantrellMenuItem* first) {
  std::string text = "[";
  for (const VantrellMenuItem* item = first; item; item = item->next) {
    text += "{menuId: " + Quoted(item->menuId) + ",nameUtf8: " + Quoted(item->nameUtf8) +
            ",extensionId: " + Quoted(item->extensionId);
    if (item->submenu) text += ",submenu: " + MenuItemToText(item->submenu);
    text += item->next ? "}," : "}";
  }
  return text + "]";
}

void MenuChain::Append(MenuItemList items) {
  if (!items) return;
  VantrellMenuItem* last = items.get();
  while (last->next) last = last->next;
  if (m_items)
    m_last->next = items.release();
  else
    m_items = std::move(items);
  m_last = last;
}

void MenuChain::Remove(const std::vector<const VantrellMenuItem*>& items) {
  const std::set<const VantrellMenuItem*> unwanted(items.begin(), items.end());
  for (MenuItemList rest = Take(); rest;) {
    MenuItemList item = std::move(rest);
    rest.reset(std::exchange(item->next, nullptr));
    if (!unwanted.contains(item.get())) Append(std::move(item));
  }
}

MenuItemList MenuChain::Take() { return std::move(m_items); }

}  // namespace tovi
