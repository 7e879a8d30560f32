#include "extension/registry.h"

#include "core/host/environment.h"
#include "extension/extension_dump.h"
#include "extension/manifest.h"
#include "extension/manifest_scan.h"
#include "foundation/io/path.h"

namespace tovi::extension {

IVCList* GetExtensionFolders(const IEnvironment* environment) {
  IVCMutableList* folders = MutableList::New();
  if (IVCString* folder = environment->GetHostExtensionDirectory()) folders->Add(folder);
  for (const IVCString* productFolder :
       {environment->GetSystemFolderPath(), environment->GetAdditionalSystemPath(), environment->GetUserPath()}) {
    if (productFolder) folders->Add(VCPath::Combine(productFolder, "extensions"_s));
  }
  return folders;
}

namespace {

class ExtensionRegistry final : public IExtensionRegistry {
 public:
  void Activate(IServiceContext* context) override {
    VCLog::Info("ExtensionRegistry started");
    Scan(context);
  }

  void Deactivate(IServiceContext*) override {
    m_listeners->SetCount(0);
    m_extensions->RemoveAll();
  }

  void AddExtension(IExtension* extension) override {
    IVCString* id = NotNull(extension)->GetId();
    if (GetExtension(id)) ExtensionRegistryException::Throw("An extension with ID '%@' already exists", id);
    m_extensions->Add(id, extension);
    Notify(&IExtensionRegistryListener::OnExtensionAdded, extension);
  }

  void RemoveExtension(const IVCString* id) override {
    const VCPtr extension = GetExtension(id);
    if (!extension) ExtensionRegistryException::Throw("No extension with ID '%@' exists", id);
    m_extensions->Remove(id);
    Notify(&IExtensionRegistryListener::OnExtensionRemoved, extension);
  }

  IExtension* GetExtension(const IVCString* id) const override { return As<IExtension>(m_extensions->Get(id)); }

  IVCMutableList* GetExtensions(const IVCList* ids) const override {
    IVCMutableList* extensions = MutableList::New();
    if (!ids) {
      for (IVCType* extension : Each(m_extensions->ValueIterator())) extensions->Add(extension);
      return extensions;
    }
    for (const IVCString* id : Each<IVCString>(ids))
      if (IExtension* extension = GetExtension(id)) extensions->Add(extension);
    return extensions;
  }

  void Accept(IExtensionRegistryVisitor* visitor) override {
    for (IExtension* extension : Each<IExtension>(m_extensions->ValueIterator())) extension->Accept(visitor);
  }

  void AddListener(IExtensionRegistryListener* listener) override {
    if (listener) m_listeners->Add(listener);
  }

  void RemoveListener(IExtensionRegistryListener* listener) override {
    if (listener) m_listeners->Remove(listener);
  }

 private:
  void Scan(IServiceContext* context) {
    PoolScope pool;
    IVCMutableList* manifests = FindManifests(context, GetExtensionFolders(context->Get<IEnvironment>()));
    RemoveInvalidManifests(manifests);
    KeepNewestManifests(manifests);
    RemoveDuplicateExtensionIds(manifests);
    AddManifestExtensions(manifests);
  }

  void AddManifestExtensions(const IVCList* manifests) {
    for (const auto* manifest : Each<IExtensionManifest>(manifests)) {
      VCLog::Info("ExtensionManifest '%@' contains '%d' valid extensions for this host",
                  manifest->GetExtensionManifestPath(), manifest->GetExtensions()->Count());
      for (IExtension* extension : Each<IExtension>(manifest->GetExtensions())) {
        m_extensions->Add(extension->GetId(), extension);
        VCLog::Info("Found extension with id '%@'", extension->GetId());
        DumpExtension(extension);
      }
    }
  }

  // Over a copy, since a listener may remove itself.
  void Notify(void (IExtensionRegistryListener::*notice)(IExtension*), IExtension* extension) const {
    for (auto* listener : Each<IExtensionRegistryListener>(List::NewWithCollection(m_listeners)))
      (listener->*notice)(extension);
  }

  const VCPtr<IVCMutableMap> m_extensions = MutableMap::NewRef();
  const VCPtr<IVCMutableList> m_listeners = MutableList::NewRef();
};

}  // namespace

VCPtr<IExtensionRegistry> CreateExtensionRegistry() { return Make<ExtensionRegistry>(); }

}  // namespace tovi::extension
