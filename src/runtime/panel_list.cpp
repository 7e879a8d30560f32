#include "runtime/panel_list.h"

#include <algorithm>
#include <vector>

#include "commands/html/html_service.h"
#include "core/host/c_text.h"
#include "runtime/panel_records.h"
#include "runtime/setup_log.h"

namespace tovi::internal {
namespace {

// Counted for the life of the process, so that a host never meets an id twice.
struct IdSequence {
  std::string Next(const std::string& infix) { return prefix + infix + std::to_string(count++); }

  const char* prefix;
  int count = 0;
};

struct PanelKind {
  VantrellExtensionPlayerType playerType;
  VantrellExtensionPlayerType otherPlayerType;
  VantrellErrorCode stillLoaded;
  const char* menuWarning;
  IdSequence extensionIds, engineIds, menuIds;
};

PanelKind s_dervanePanels{VantrellExtensionPlayerType_BvkPanel,
                          VantrellExtensionPlayerType_Html,
                          VantrellErrorCode_needToClosePreviousDervanePanels,
                          "Unable to create Extension Menu for Plugin Dervane Panels",
                          {"bvkpanel-"},
                          {"bvkpanelengine-"},
                          {"bvkpanelmenu-"}};

PanelKind s_htmlPanels{VantrellExtensionPlayerType_Html,
                       VantrellExtensionPlayerType_BvkPanel,
                       VantrellErrorCode_needToClosePreviousHtmlPanels,
                       "Unable to create Extension Menu for Plugin Html Panels",
                       {"htmlpanel-"},
                       {"htmlpanelengine-"},
                       {"htmlpanelmenu-"}};

struct Panel {
  std::unique_ptr<ExtensionRecord> record;
  std::string idName;  // What its ids are made from.
};

MenuItemList MakePanelSeparatorItem() {
  MenuItemList separator = NewMenuItem(nullptr, "---", nullptr);
  separator->isEnabled = false;
  return separator;
}

// One call of the host's.
class PanelListUpdate {
 public:
  PanelListUpdate(const IVantrell& runtime, PanelKind& kind, const char* menuPosition)
      : m_app(*runtime.GetAppServices()),
        m_host(*runtime.GetApplicationCallbacks()),
        m_pages(*runtime.Services().Get<IHtmlService>()),
        m_kind(kind),
        m_menuPosition(menuPosition) {}

  int Apply(std::vector<Panel> panels) {
    if (std::ranges::any_of(PanelIds(m_kind.playerType), [&](auto& id) { return IsInUse(id); }))
      return m_kind.stillLoaded;

    if (HasPanelExtensions(m_kind.otherPlayerType)) {
      UnregisterPanelExtensions();
      m_app.RemoveMenuItems(m_kind.playerType);
    } else if (!panels.empty()) {
      ResetPanelExtensions();
    }
    if (panels.empty()) return VantrellErrorCode_unexpectedValue;

    if (IsDefaultPosition() && Menu()) m_app.AppendMenuItems(MakePanelSeparatorItem(), m_kind.playerType);
    for (Panel& panel : panels) Add(std::move(panel));

    if (m_host.SetMenu("", m_menuPosition, Menu()) == VantrellErrorCode_success) return VantrellErrorCode_success;
    VCLog::Warn(m_kind.menuWarning);
    return VantrellErrorCode_extensionMenuCreationFailed;
  }

 private:
  bool IsDefaultPosition() const { return !*OrEmpty(m_menuPosition); }
  const VantrellMenuItem* Menu() const { return m_app.GetMenuHolder().items.First(); }

  std::vector<std::string> PanelIds(VantrellExtensionPlayerType playerType) const {
    std::vector<std::string> ids;
    for (int index = 0; index < m_app.GetExtensionCount(); ++index) {
      const ExtensionRecord& record = *m_app.GetExtensionAt(index);
      if (record.panelListItem && record.extensionData.inPlayerType == playerType) ids.push_back(record.id);
    }
    return ids;
  }

  bool HasPanelExtensions(VantrellExtensionPlayerType playerType) const { return !PanelIds(playerType).empty(); }

  // A page counts before it is marked as loaded, since the host may set a list from a callback of that load.
  bool IsInUse(const std::string& id) const {
    const ExtensionRecord* record = m_app.FindExtension(id);
    return record && (record->loaded || m_pages.HasPanel(id));
  }

  void UnregisterPanelExtensions() {
    for (const std::string& id : PanelIds(m_kind.playerType)) {
      if (m_host.UnregisterExtension(id) != VantrellErrorCode_success)
        VCLog::Warn("Service : %s not unregistered properly.", id);
      // A panel that the host has opened from its callback stays until a later list.
      if (!IsInUse(id)) m_app.RemoveExtension(id);
    }
  }

  // The host takes the menu as a whole, so at the default position it has to begin with the manifests' entries.
  void ResetPanelExtensions() {
    UnregisterPanelExtensions();
    m_app.ClearMenuItems();
    if (IsDefaultPosition()) m_app.CopyDefaultMenuToHolder();
  }

  void Add(Panel panel) {
    ExtensionRecord& record = *panel.record;
    do {
      record.id = m_kind.extensionIds.Next(panel.idName + '-');
    } while (m_app.FindExtension(record.id));
    record.SetText(&VantrellExtensionData::extensionUTF8Id, record.id);
    record.scriptEngineId = m_kind.engineIds.Next(panel.idName + '-');

    MenuItemList item = NewMenuItem(m_kind.menuIds.Next("").c_str(), record.name.c_str(), record.id.c_str());
    m_app.AppendMenuItems(CopyMenuItemList(item.get()), m_kind.playerType);
    record.menuEntries.push_back({OrEmpty(m_menuPosition), std::move(item)});
    m_app.AddExtension(std::move(panel.record));
    Register(record.id, record);
  }

  // The id is a copy, since the host may replace the list from inside its callback.
  void Register(std::string id, const ExtensionRecord& record) {
    VCLog::Info("Register Extension called for extension : %s", id);
    VCLog::Info("----------------------------------------------------------");
    LogPanelExtensionData(record.extensionData);
    if (m_host.RegisterExtension(id, record.trust.c_str(), &record.extensionData) != VantrellErrorCode_success)
      VCLog::Warn("Service : %s not registered properly.", id);
  }

  IAppServices& m_app;
  IApplicationCallbacks& m_host;
  const IHtmlService& m_pages;
  PanelKind& m_kind;
  const char* const m_menuPosition;
};

}  // namespace

int SetDervanePanelList(IVantrell& runtime, const char* menuPosition, const VantrellDervanePanelItem* list) {
  std::vector<Panel> panels;
  for (const VantrellDervanePanelItem* item = list; item; item = item->next) {
    auto record = BuildDervanePanelExtensions(*item, runtime.GetEnvironment()->GetHostDataVersion());
    if (!record) continue;
    std::string idName = record->name;
    panels.push_back({std::move(record), std::move(idName)});
  }
  return PanelListUpdate(runtime, s_dervanePanels, menuPosition).Apply(std::move(panels));
}

int SetHtmlPanelList(IVantrell& runtime, const char* menuPosition, const VantrellHtmlPanelItem* list) {
  std::vector<Panel> panels;
  for (const VantrellHtmlPanelItem* item = list; item; item = item->next) {
    if (auto record = BuildHtmlPanelExtensions(*item))
      panels.push_back({std::move(record), OrEmpty(item->extensionData.extensionUTF8Id)});
  }
  return PanelListUpdate(runtime, s_htmlPanels, menuPosition).Apply(std::move(panels));
}

}  // namespace tovi::internal
