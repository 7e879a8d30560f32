#include "commands/menu_commands.h"

#include "core/host/menu.h"
#include "foundation/xml/xpath.h"

namespace tovi::commands {
namespace {

using xml::IXPathNode;

IVCString* Attribute(IXPathNode* node, const char* name) { return node->GetAttribute(name)->StringValue(); }

// The counter advances only after an item's children, so an item and its first child share a default id. Hosts and
// extensions know these ids.
MenuItemList BuildMenuItems(const IVCList* nodes, const std::string& extensionId, int& counter) {
  MenuChain items;
  for (IXPathNode* node : Each<IXPathNode>(nodes)) {
    if (const IVCString* label = Attribute(node, "Label")) {
      const IVCString* id = Attribute(node, "Id");
      if (!id) id = VCString::Format("%s%s%d", extensionId, "_MenuID_", counter);

      MenuItemList item = NewMenuItem(id->UTF8CString(), label->UTF8CString(), nullptr);
      item->isEnabled = !"false"_s->Equals(Attribute(node, "Enabled"));
      item->isChecked = "true"_s->Equals(Attribute(node, "Checked"));
      item->submenu = BuildMenuItems(node->Evaluate("./MenuItem")->GetNodes(), extensionId, counter).release();
      items.Append(std::move(item));
    }
    ++counter;
  }
  return items.Take();
}

MenuItemList ParsePanelMenu(const IVCString* text, const std::string& extensionId) {
  if (text->IsEmpty() || text->Equals("null"_s)) return nullptr;

  xml::IXPathResult* items = New<xml::XPathEvaluator>(text->UTF8CString())->Evaluate("/Menu/MenuItem");
  if (!items->IsValid() || items->GetNodes()->IsEmpty()) ThrowInvalidParam("Invalid MenuItem(s)");
  int counter = 1;
  return BuildMenuItems(items->GetNodes(), extensionId, counter);
}

}  // namespace

CmdSetPanelMenuImpl::CmdSetPanelMenuImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* xml) {
  RequireContext(context);
  m_extensionId = RequireText(extensionId, "extensionId not set");
  m_xml = CopyText(Require(xml, "xml not set"));
  m_appServices = context->Get<IAppServices>();
  m_applicationCallbacks = context->Get<IApplicationCallbacks>();
}

int CmdSetPanelMenuImpl::Execute() {
  const std::string extensionId = RequireRecord(m_appServices, m_extensionId).id;
  MenuItemList menu = ParsePanelMenu(m_xml, extensionId);
  if (const int code = m_applicationCallbacks->SetMenu(extensionId, nullptr, menu.get()))
    ThrowCommandException(VantrellRequestFailed, code, "SetPanelMenu: IApplicationCallbacks::SetMenu() failed.");

  RequireRecord(m_appServices, m_extensionId).flyoutMenu = std::move(menu);
  return VantrellErrorCode_success;
}

CmdUpdatePanelMenuItemImpl::CmdUpdatePanelMenuItemImpl(IServiceContext* context, const IVCString* extensionId,
                                                       const IVCString* label, const IVCBool* enable,
                                                       const IVCBool* check) {
  RequireContext(context);
  m_extensionId = RequireText(extensionId, "extensionId not set");
  m_label = RequireText(label, "menuItemLabel not set");
  m_enable = Require(enable, "enable not set")->BoolValue();
  m_check = Require(check, "check not set")->BoolValue();
  m_appServices = context->Get<IAppServices>();
  m_applicationCallbacks = context->Get<IApplicationCallbacks>();
}

int CmdUpdatePanelMenuItemImpl::Execute() {
  RequireRecord(m_appServices, m_extensionId);
  return m_applicationCallbacks->UpdateMenuItem(m_extensionId->UTF8CString(), m_label->UTF8CString(), m_enable,
                                                m_check);
}

}  // namespace tovi::commands
