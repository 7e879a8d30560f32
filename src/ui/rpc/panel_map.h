// The panels that engines can reach, by engine id. The map owns none of them. A panel leaves it, on the UI thread,
// before it gives up a window or its owner lets it go, so it is whole for as long as another thread is visiting it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "commands/html/html_extension.h"

namespace tovi::services::ui::html {

// Tells whether a process may call in the panel's name. It runs under the map's lock, on any thread.
using CallerCheck = std::function<bool(DWORD processId)>;

void MapPanel(const std::string& engineId, IHtmlExtension& panel, CallerCheck acceptsCaller);
void UnmapPanel(const std::string& engineId);

// Holds the map's lock for its own life, so its holder must neither wait for another thread nor start a second
// visit. [any thread]
class PanelVisit {
 public:
  PanelVisit();
  PanelVisit(const PanelVisit&) = delete;
  ~PanelVisit();

  // The panel for a call from that process. Null for an unknown id, and for a process that is a stranger to the panel.
  IHtmlExtension* Find(std::string_view engineId, DWORD callerProcessId) const;
  bool Contains(const IHtmlExtension* panel) const;
};

}  // namespace tovi::services::ui::html
