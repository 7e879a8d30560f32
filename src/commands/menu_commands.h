// The flyout menu of an extension's panel.
#pragma once

#include "commands/command.h"
#include "core/host/application_callbacks.h"

namespace tovi::commands {

class CmdSetPanelMenu : public CmdExtensionCall {};

// Hands the menu to the host and keeps it in the extension's record. After a failure the record keeps its old menu.
class CmdSetPanelMenuImpl final : public CmdSetPanelMenu {
 public:
  // <Menu><MenuItem Label="Open" Id="open" Enabled="false" Checked="true"><MenuItem .../></MenuItem></Menu>, where only
  // the label is required. The empty text and "null" clear the menu.
  CmdSetPanelMenuImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* xml);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId;
  VCPtr<IVCString> m_xml;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IApplicationCallbacks> m_applicationCallbacks;
};

class CmdUpdatePanelMenuItem : public CmdExtensionCall {};

// Answers the host's code.
class CmdUpdatePanelMenuItemImpl final : public CmdUpdatePanelMenuItem {
 public:
  CmdUpdatePanelMenuItemImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* label,
                             const IVCBool* enable, const IVCBool* check);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId;
  VCPtr<IVCString> m_label;
  bool m_enable;
  bool m_check;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IApplicationCallbacks> m_applicationCallbacks;
};

}  // namespace tovi::commands
