#include "commands/extension_list.h"

#include "core/host/c_text.h"

namespace tovi::commands {
namespace {

IVCNumber* WidthOf(const VantrellGeometry* size) { return size ? Int::ValueOf(size->width) : nullptr; }
IVCNumber* HeightOf(const VantrellGeometry* size) { return size ? Int::ValueOf(size->height) : nullptr; }

class Extension final : public IExtensionResult {
 public:
  explicit Extension(const ExtensionRecord& record) : m_record(record), m_data(record.extensionData) {}

  IVCString* GetId() const override { return VCString::FromUTF8(m_record.id); }
  IVCString* GetName() const override { return VCString::FromUTF8(m_record.name); }
  IVCString* GetMainPath() const override { return VCString::FromUTF8(OrEmpty(m_data.mainUTF8Path)); }
  IVCString* GetBasePath() const override { return VCString::FromUTF8(m_record.basePath); }
  IVCString* GetWindowType() const override { return VCString::FromUTF8(m_record.type); }
  IVCNumber* GetWidth() const override { return WidthOf(m_data.defaultGeometry); }
  IVCNumber* GetHeight() const override { return HeightOf(m_data.defaultGeometry); }
  IVCNumber* GetMinWidth() const override { return WidthOf(m_data.minSize); }
  IVCNumber* GetMinHeight() const override { return HeightOf(m_data.minSize); }
  IVCNumber* GetMaxWidth() const override { return WidthOf(m_data.maxSize); }
  IVCNumber* GetMaxHeight() const override { return HeightOf(m_data.maxSize); }
  IVCString* GetDefaultExtensionDataXML() const override { return VCString::FromUTF8(m_record.extensionData0); }
  IVCString* GetSpecialExtensionDataXML() const override { return VCString::FromUTF8(m_record.extensionData1); }
  IVCList* GetRequiredRuntimeList() const override { return m_record.requiredRuntimes; }
  IVCBool* IsAutoVisible() const override { return Bool::ValueOf(m_data.showWindowOnCreate == 1); }
  IVCBool* IsPluginExtension() const override { return Bool::ValueOf(m_record.panelListItem); }

 private:
  const ExtensionRecord& m_record;
  const VantrellExtensionData& m_data;
};

}  // namespace

CmdGetExtensionsImpl::CmdGetExtensionsImpl(IServiceContext* context, const IVCSet* ids) {
  RequireContext(context, "CmdGetExtensions: Context not set");
  m_ids.AssignClone(Require(ids, "CmdGetExtensions: ExtensionIDSet not set"));
  m_appServices = context->Get<IAppServices>();
  m_environment = context->Get<IEnvironment>();
}

int CmdGetExtensionsImpl::Execute() {
  m_appId = m_environment->GetAppId();
  for (int index = 0; index < m_appServices->GetExtensionCount(); ++index) {
    auto* extension = New<Extension>(*m_appServices->GetExtensionAt(index));
    if (m_ids->IsEmpty() || m_ids->Contains(extension->GetId())) m_extensions->Add(extension);
  }
  return VantrellErrorCode_success;
}

}  // namespace tovi::commands
