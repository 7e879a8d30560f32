#include "core/host/app_services.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/host/c_text.h"
#include "core/host/environment.h"
#include "core/host/skin.h"
#include "foundation/base/win32.h"

namespace tovi {
namespace {

// The system's name for a host's locale such as "sv_SE": that region's, else its language's, else the invariant one.
std::wstring SystemLocaleName(std::wstring name) {
  std::ranges::replace(name, L'_', L'-');
  if (IsValidLocaleName(name.c_str())) return name;
  name = name.substr(0, name.find(L'-'));
  return IsValidLocaleName(name.c_str()) ? name : LOCALE_NAME_INVARIANT;
}

// Bytes that sort as the label does in that locale. The C library's collation will not do: its locale is the host's to
// set, and it does not read UTF-8.
std::string SortKey(const std::wstring& locale, const char* label) {
  const wchar_t* text = VCString::FromUTF8(OrEmpty(label))->UTF16();
  const auto map = [&](char* key, int size) {
    return LCMapStringEx(locale.c_str(), LCMAP_SORTKEY, text, -1, reinterpret_cast<wchar_t*>(key), size, nullptr,
                         nullptr, 0);
  };
  std::string key(map(nullptr, 0), '\0');
  map(key.data(), key.size());
  return key;
}

class AppServices final : public IAppServices {
 public:
  void Activate(IServiceContext* context) override;
  void Deactivate(IServiceContext* context) override;

  using IAppServices::FindExtension;
  ExtensionRecord* AddExtension(std::unique_ptr<ExtensionRecord> record) override;
  void RemoveExtension(std::string_view id) override { RemoveExtensionAt(FindExtensionIndex(id)); }
  void RemoveExtensionAt(int index) override;
  int GetExtensionCount() const override { return m_records.size(); }
  ExtensionRecord* GetExtensionAt(int index) const override;
  ExtensionRecord* FindExtension(std::string_view id) const override { return GetExtensionAt(FindExtensionIndex(id)); }
  int FindExtensionIndex(std::string_view id) const override;

  int CountLoadedExtensions() const override { return CountAttached(VantrellExtensionPlayerType_BvkPanel); }
  int CountLoadedManifestBvkExtensions() const override { return CountAttached(VantrellExtensionPlayerType_Bvk); }
  bool IsScriptEngineInUse(std::string_view engineId, const char* excludedId) const override;

  void AddMenuItem(const MenuEntry& entry) override { GroupFor(entry.placement); }
  void RegisterMenus() override;
  const std::vector<MenuGroup>& GetMenuItems() const override { return m_menuGroups; }
  std::string GetFlyoutMenuItemName(const ExtensionRecord* record, std::string_view menuId) const override;
  std::string GetMenuItemName(const ExtensionRecord* record, std::string_view menuId) const override;

  const MenuGroup& GetMenuHolder() const override { return m_holder; }
  void AppendMenuItems(MenuItemList items, VantrellExtensionPlayerType placement) override;
  void RemoveMenuItems(VantrellExtensionPlayerType placement) override;
  void ClearMenuItems() override;
  void CopyDefaultMenuToHolder() override;

  const std::string& GetAppId() const override { return m_appId; }
  int GetHostMajorVersion() const override { return m_hostMajorVersion; }
  int GetHostMinorVersion() const override { return m_hostMinorVersion; }
  const std::string& GetPlayerVersion() const override { return m_playerVersion; }
  void SetPlayerVersion(const char* version) override { m_playerVersion = OrEmpty(version); }
  void SetSupportedTypes(int types) override { m_supportedTypes = types; }
  bool IsAppOnline() const override { return m_online; }
  void SetAppOnline(bool online) override { m_online = online; }

  const VantrellSkinInfo* GetSkinInfo() const override { return m_skin.get(); }
  void SetSkinInfo(const VantrellSkinInfo* skin) override;

 private:
  int CountAttached(VantrellExtensionPlayerType playerType) const;
  MenuGroup& GroupFor(const std::string& placement);

  std::vector<std::shared_ptr<ExtensionRecord>> m_records;
  std::vector<MenuGroup> m_menuGroups;
  MenuGroup m_holder;
  std::map<VantrellExtensionPlayerType, std::vector<const VantrellMenuItem*>> m_appendedItems;
  std::string m_appId;
  std::wstring m_uiLocale;
  int m_hostMajorVersion = 0;
  int m_hostMinorVersion = 0;
  std::string m_playerVersion;
  bool m_online = true;
  int m_supportedTypes = 0;
  OwnedSkinInfo m_skin;
};

void AppServices::Activate(IServiceContext* context) {
  const auto* environment = context->Get<IEnvironment>();
  m_appId = environment->GetAppId()->ToUTF8();
  m_uiLocale = environment->GetUILocale()->ToUTF16();

  const std::string version = environment->GetAppVersion()->ToUTF8();
  const size_t dot = version.find('.');
  m_hostMajorVersion = std::atoi(version.c_str());
  m_hostMinorVersion = dot == std::string::npos ? 0 : std::atoi(version.c_str() + dot + 1);
}

void AppServices::Deactivate(IServiceContext*) {
  m_menuGroups.clear();
  ClearMenuItems();
  m_skin.reset();
  m_records.clear();
}

ExtensionRecord* AppServices::AddExtension(std::unique_ptr<ExtensionRecord> record) {
  VCCheck::Null(record.get());
  return m_records.emplace_back(std::move(record)).get();
}

void AppServices::RemoveExtensionAt(int index) {
  if (GetExtensionAt(index)) m_records.erase(m_records.begin() + index);
}

ExtensionRecord* AppServices::GetExtensionAt(int index) const {
  return index >= 0 && index < GetExtensionCount() ? m_records[index].get() : nullptr;
}

int AppServices::FindExtensionIndex(std::string_view id) const {
  const auto found = std::ranges::find(m_records, id, &ExtensionRecord::id);
  return found == m_records.end() ? -1 : found - m_records.begin();
}

int AppServices::CountAttached(VantrellExtensionPlayerType playerType) const {
  return std::ranges::count_if(m_records, [&](const auto& record) {
    return record->attachedToStageManager && record->extensionData.inPlayerType == playerType;
  });
}

bool AppServices::IsScriptEngineInUse(std::string_view engineId, const char* excludedId) const {
  return !engineId.empty() && std::ranges::any_of(m_records, [&](const auto& record) {
    return record->engineAllocated && record->scriptEngineId == engineId && !(excludedId && record->id == excludedId);
  });
}

MenuGroup& AppServices::GroupFor(const std::string& placement) {
  const auto found = std::ranges::find(m_menuGroups, placement, &MenuGroup::placement);
  return found != m_menuGroups.end() ? *found : m_menuGroups.emplace_back(placement);
}

void AppServices::RegisterMenus() {
  try {
    const PoolScope pool;
    const std::wstring locale = SystemLocaleName(m_uiLocale);
    // By the first entry's placement, then by its label. Equal ones keep the order of the records.
    std::multimap<std::pair<std::string, std::string>, const ExtensionRecord*> sorted;
    for (const auto& record : m_records) {
      if (record->menuEntries.empty()) continue;
      const MenuEntry& first = record->menuEntries.front();
      sorted.emplace(std::pair(first.placement, SortKey(locale, first.item->nameUtf8)), record.get());
    }
    for (const auto& [key, record] : sorted) {
      for (const MenuEntry& entry : record->menuEntries)
        GroupFor(entry.placement).items.Append(CopyMenuItemList(entry.item.get()));
    }
  } catch (...) {
    VCLog::Error("Registering the extensions in the menu failed");
  }
}

std::string AppServices::GetFlyoutMenuItemName(const ExtensionRecord* record, std::string_view menuId) const {
  return record ? FindMenuItemName(record->flyoutMenu.get(), menuId) : "";
}

std::string AppServices::GetMenuItemName(const ExtensionRecord* record, std::string_view menuId) const {
  if (!record) return "";
  for (const MenuEntry& entry : record->menuEntries) {
    if (std::string name = FindMenuItemName(entry.item.get(), menuId); !name.empty()) return name;
  }
  return "";
}

void AppServices::AppendMenuItems(MenuItemList items, VantrellExtensionPlayerType placement) {
  for (const VantrellMenuItem* item = items.get(); item; item = item->next) m_appendedItems[placement].push_back(item);
  m_holder.items.Append(std::move(items));
}

void AppServices::RemoveMenuItems(VantrellExtensionPlayerType placement) {
  m_holder.items.Remove(std::exchange(m_appendedItems[placement], {}));
}

void AppServices::ClearMenuItems() {
  m_holder = {};
  m_appendedItems.clear();
}

void AppServices::CopyDefaultMenuToHolder() {
  const auto group = std::ranges::find(m_menuGroups, "", &MenuGroup::placement);
  if (group == m_menuGroups.end() || !group->items.First()) return;
  ClearMenuItems();
  m_holder.items.Append(CopyMenuItemList(group->items.First()));
}

void AppServices::SetSkinInfo(const VantrellSkinInfo* skin) {
  if (!skin) return;
  OwnedSkinInfo copy = CopySkinInfo(*skin);
  if (m_skin)
    std::swap(*m_skin, *copy);
  else
    m_skin = std::move(copy);
}

}  // namespace
}  // namespace tovi

tovi::VCPtr<IAppServices> CreateAppServices() { return tovi::Make<tovi::AppServices>(); }
