#include "commands/html/html_commands.h"

namespace tovi::services::ui::html {
namespace {

// One that has been unloaded has given its menu up.
bool HasMenu(const IHtmlExtension* panel) {
  return panel->GetExtensionData().windowType == VantrellWindowType_Panel && !panel->IsGone();
}

}  // namespace

void AddEventListenerCommand::Run(const std::string& type, const std::string& callbackId) {
  bool added = false;
  m_flag = Guarded("AddEventListenerCommand",
                   [&] { added = GetExtension()->AddListener(ListenerKind::kEvent, type, callbackId); }) &&
           added;
}

void RemoveEventListenerCommand::Run(const std::string& type, const std::string& callbackId) {
  m_flag = Guarded("RemoveEventListenerCommand",
                   [&] { GetExtension()->RemoveListener(ListenerKind::kEvent, type, callbackId); });
}

void DispatchEventCommand::Run(const std::vector<std::string>& texts) {
  if (texts.size() < 4) return;
  const std::string data = texts.size() > 4 ? texts[4] : "";
  m_flag = Functions().dispatchEvent(ExtensionId(), texts[0], texts[1], texts[2], texts[3], data) ==
           VantrellErrorCode_success;
}

void SetPanelMenuCommand::Run(const std::string& xml) {
  m_code = VantrellErrorCode_success;
  if (HasMenu(GetExtension())) m_code = Functions().setPanelMenu(ExtensionId(), xml);
}

void UpdatePanelMenuItemCommand::Run(const std::string& label, const bool& enabled, const bool& checked) {
  m_code = VantrellErrorCode_success;
  if (HasMenu(GetExtension())) m_code = Functions().updatePanelMenuItem(ExtensionId(), label, enabled, checked);
}

}  // namespace tovi::services::ui::html
