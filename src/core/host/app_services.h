#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/host/extension_record.h"
#include "core/host/menu.h"
#include "core/service/service.h"
#include "vantrell/vantrell.h"

// The host's state as the library knows it: extension records, main menus, skin and online flag. A record is lent
// until it is removed, a menu until it is changed. [UI thread]
class IAppServices : public tovi::IService {
 public:
  static constexpr auto kServiceId = tovi::kServiceIdAppServices;

  // Records, in the order of adding. Ids may repeat; a search compares them exactly and finds the first.
  virtual ExtensionRecord* AddExtension(std::unique_ptr<ExtensionRecord> record) = 0;
  virtual void RemoveExtension(std::string_view id) = 0;
  virtual void RemoveExtensionAt(int index) = 0;
  virtual int GetExtensionCount() const = 0;
  // Null, or -1, when there is none.
  virtual ExtensionRecord* GetExtensionAt(int index) const = 0;
  virtual ExtensionRecord* FindExtension(std::string_view id) const = 0;
  virtual int FindExtensionIndex(std::string_view id) const = 0;
  ExtensionRecord* FindExtension(const char* id) const { return FindExtension(std::string_view(id ? id : "")); }
  ExtensionRecord* FindExtension(const tovi::IVCString* id) const { return FindExtension(ToUTF8OrEmpty(id)); }

  // How many BVK extensions are attached to a stage manager: those from a panel list, and those from a manifest.
  virtual int CountLoadedExtensions() const = 0;
  virtual int CountLoadedManifestBvkExtensions() const = 0;
  // Whether an extension other than `excludedId`, which may be null, has that engine allocated.
  virtual bool IsScriptEngineInUse(std::string_view engineId, const char* excludedId) const = 0;

  // The manifests' menus. AddMenuItem makes sure that the entry's placement has a group; RegisterMenus then fills the
  // groups from the records, sorted by label as the user-interface locale sorts.
  virtual void AddMenuItem(const tovi::MenuEntry& entry) = 0;
  virtual void RegisterMenus() = 0;
  virtual const std::vector<tovi::MenuGroup>& GetMenuItems() const = 0;
  // The label of a menu id in a record's flyout menu, or in its main-menu entries. Empty without either.
  virtual std::string GetFlyoutMenuItemName(const ExtensionRecord* record, std::string_view menuId) const = 0;
  virtual std::string GetMenuItemName(const ExtensionRecord* record, std::string_view menuId) const = 0;

  // The holder is the menu of the host's panel lists. Items are appended and removed by the kind of their list.
  virtual const tovi::MenuGroup& GetMenuHolder() const = 0;
  virtual void AppendMenuItems(tovi::MenuItemList items, VantrellExtensionPlayerType placement) = 0;
  virtual void RemoveMenuItems(VantrellExtensionPlayerType placement) = 0;
  virtual void ClearMenuItems() = 0;
  // Replaces the holder's items by a copy of the manifests' menu for the default place, when there is one.
  virtual void CopyDefaultMenuToHolder() = 0;

  virtual const std::string& GetAppId() const = 0;
  virtual int GetHostMajorVersion() const = 0;
  virtual int GetHostMinorVersion() const = 0;
  virtual const std::string& GetPlayerVersion() const = 0;
  // Null counts as empty.
  virtual void SetPlayerVersion(const char* version) = 0;
  virtual void SetSupportedTypes(int types) = 0;
  virtual bool IsAppOnline() const = 0;
  virtual void SetAppOnline(bool online) = 0;

  // Null until a skin is set. The record keeps its address; its text and colours last until the next SetSkinInfo.
  virtual const VantrellSkinInfo* GetSkinInfo() const = 0;
  // Keeps what CopySkinInfo makes of it. Null changes nothing.
  virtual void SetSkinInfo(const VantrellSkinInfo* skin) = 0;
};

// Its activation needs the host environment.
tovi::VCPtr<IAppServices> CreateAppServices();
