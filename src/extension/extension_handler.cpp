#include "extension/extension_handler.h"

#include <memory>
#include <string>

#include "core/host/app_services.h"
#include "core/host/application_callbacks.h"
#include "core/host/c_text.h"
#include "core/service/enum_names.h"
#include "extension/registry.h"

namespace tovi::vantrell::application {
namespace {

using extension::IExtension;

void FillExtensionData(ExtensionRecord& record, const IExtension* extension) {
  using enum IExtension::IconType;
  using Data = VantrellExtensionData;
  Data& data = record.extensionData;
  data.inPlayerType =
      IsHtmlFile(extension->GetMainPath()) ? VantrellExtensionPlayerType_Html : VantrellExtensionPlayerType_Bvk;
  data.windowType = WindowTypeFromString(extension->GetType()->UTF8CString());
  data.showWindowOnCreate = !extension->GetAutoVisible() || extension->GetAutoVisible()->BoolValue();

  const std::pair<ExtensionRecord::TextField, const IVCString*> texts[] = {
      {&Data::mainUTF8Path, extension->GetMainPath()},
      {&Data::iconPathNormal, extension->GetIconPath(kNormal)},
      {&Data::iconPathRollOver, extension->GetIconPath(kRollOver)},
      {&Data::iconPathDisable, extension->GetIconPath(kDisabled)},
      {&Data::iconPathDarkNormal, extension->GetIconPath(kDarkNormal)},
      {&Data::iconPathDarkRollOver, extension->GetIconPath(kDarkRollOver)},
      {&Data::menuUTF8Name, extension->GetMenu()},
      {&Data::extensionUTF8Id, extension->GetId()},
      {&Data::bundleUTF8Id, extension->GetExtensionBundleId()},
      {&Data::baseUTF8Path, extension->GetBasePath()},
  };
  for (const auto& [field, text] : texts) record.SetText(field, ToUTF8OrEmpty(text));

  const std::pair<ExtensionRecord::GeometryField, const IExtension::ISize*> sizes[] = {
      {&Data::defaultGeometry, extension->GetSize()},
      {&Data::minSize, extension->GetMinSize()},
      {&Data::maxSize, extension->GetMaxSize()},
  };
  for (const auto& [field, size] : sizes)
    if (size) record.SetGeometry(field, {0, 0, size->GetWidth()->IntValue(), size->GetHeight()->IntValue()});

  if (const extension::IVersion* version = extension->GetVersion())
    record.SetVersion(version->GetMajor(), version->GetMinor(), version->GetMicro());
}

class ExtensionHandlerImpl final : public IExtensionHandler {
 public:
  void Activate(IServiceContext* context) override {
    m_appServices = context->Get<IAppServices>();
    m_callbacks = context->Get<IApplicationCallbacks>();
    m_registry = context->Get<IExtensionRegistry>();
    m_registry->Accept(New<Visitor>(*this));
    m_listener = Make<Listener>(*this);
    m_registry->AddListener(m_listener);
  }

  void Deactivate(IServiceContext*) override {
    m_registry->RemoveListener(m_listener);
    m_listener.Reset();
    m_registry.Reset();
    m_callbacks.Reset();
    m_appServices.Reset();
  }

 private:
  class Visitor final : public extension::IExtensionRegistryVisitor {
   public:
    explicit Visitor(ExtensionHandlerImpl& handler) : m_handler(handler) {}

    void Visit(IExtension* extension) override {
      m_handler.AddMenuItem(extension, m_handler.AddExtensionRecord(extension));
    }

   private:
    ExtensionHandlerImpl& m_handler;
  };

  class Listener final : public extension::IExtensionRegistryListener {
   public:
    explicit Listener(ExtensionHandlerImpl& handler) : m_handler(handler) {}

    void OnExtensionAdded(IExtension* extension) override { m_handler.OnExtensionAdded(extension); }
    void OnExtensionRemoved(IExtension* extension) override { m_handler.OnExtensionRemoved(extension); }

   private:
    ExtensionHandlerImpl& m_handler;
  };

  ExtensionRecord& AddExtensionRecord(const IExtension* extension) {
    auto record = std::make_unique<ExtensionRecord>();
    record->id = extension->GetId()->ToUTF8();
    record->name = extension->GetMenu() ? extension->GetMenu()->ToUTF8() : record->id;
    record->trust = "Trusted";
    record->type = extension->GetType()->ToUTF8();
    record->basePath = extension->GetBasePath()->ToUTF8();
    FillExtensionData(*record, extension);
    record->scriptPath = ToUTF8OrEmpty(extension->GetScriptPath());
    record->scriptEngineId = extension->GetScriptEngineId()->ToUTF8();
    record->extensionData0 = ToUTF8OrEmpty(extension->GetExtensionData(IExtension::ExtensionDataType::kDefault));
    record->extensionData1 = ToUTF8OrEmpty(extension->GetExtensionData(IExtension::ExtensionDataType::kSpecial));
    record->parameters = extension->GetCEFCommandLine();
    record->requiredRuntimes = extension->GetRequiredRuntimeList();
    return *m_appServices->AddExtension(std::move(record));
  }

  void AddMenuItem(const IExtension* extension, ExtensionRecord& record) {
    if (!extension->GetMenu()) return;
    const std::string menuId = std::to_string(++m_menuNumber);
    record.menuEntries.push_back({ToUTF8OrEmpty(extension->GetMenuPlacement()),
                                  NewMenuItem(menuId.c_str(), record.name.c_str(), record.id.c_str())});
    m_appServices->AddMenuItem(record.menuEntries.back());
  }

  void OnExtensionAdded(const IExtension* extension) {
    if (RegisterWithHost(AddExtensionRecord(extension)) == VantrellErrorCode_success) return;
    VCLog::Error("Registering of extension '%@' failed. Cleaning up state!", extension->GetId());
    m_appServices->RemoveExtension(extension->GetId()->ToUTF8());
  }

  void OnExtensionRemoved(const IExtension* extension) {
    const ExtensionRecord* record = m_appServices->FindExtension(extension->GetId());
    if (!record) return;
    UnregisterFromHost(*record);
    m_appServices->RemoveExtension(extension->GetId()->ToUTF8());
  }

  int RegisterWithHost(const ExtensionRecord& record) {
    return m_callbacks->RegisterExtension(record.id, record.trust.c_str(), &record.extensionData);
  }
  void UnregisterFromHost(const ExtensionRecord& record) { m_callbacks->UnregisterExtension(record.id); }

  int m_menuNumber = 0;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IApplicationCallbacks> m_callbacks;
  VCPtr<IExtensionRegistry> m_registry;
  VCPtr<Listener> m_listener;
};

}  // namespace

VCPtr<IExtensionHandler> CreateExtensionHandler() { return Make<ExtensionHandlerImpl>(); }

}  // namespace tovi::vantrell::application
