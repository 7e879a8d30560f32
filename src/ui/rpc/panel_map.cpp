#include "ui/rpc/panel_map.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "foundation/thread/mutex.h"

namespace tovi::services::ui::html {
namespace {

struct MappedPanel {
  IHtmlExtension* panel;
  CallerCheck acceptsCaller;
};

Mutex g_htmlExtensionMapLock;
std::map<std::string, MappedPanel, std::less<>> g_htmlExtensionMap;

}  // namespace

void MapPanel(const std::string& engineId, IHtmlExtension& panel, CallerCheck acceptsCaller) {
  const std::lock_guard lock(g_htmlExtensionMapLock);
  g_htmlExtensionMap.emplace(engineId, MappedPanel{&panel, std::move(acceptsCaller)});
}

void UnmapPanel(const std::string& engineId) {
  const std::lock_guard lock(g_htmlExtensionMapLock);
  g_htmlExtensionMap.erase(engineId);
}

PanelVisit::PanelVisit() { g_htmlExtensionMapLock.lock(); }

PanelVisit::~PanelVisit() { g_htmlExtensionMapLock.unlock(); }

IHtmlExtension* PanelVisit::Find(std::string_view engineId, DWORD callerProcessId) const {
  const auto found = g_htmlExtensionMap.find(engineId);
  const bool accepted = found != g_htmlExtensionMap.end() && found->second.acceptsCaller(callerProcessId);
  return accepted ? found->second.panel : nullptr;
}

bool PanelVisit::Contains(const IHtmlExtension* panel) const {
  return std::ranges::any_of(g_htmlExtensionMap, [&](const auto& entry) { return entry.second.panel == panel; });
}

}  // namespace tovi::services::ui::html
