#include "extension/manifest.h"

#include <string>

#include "extension/file_limits.h"
#include "extension/manifest_reader.h"
#include "foundation/base/guard.h"
#include "foundation/io/path.h"
#include "foundation/xml/xpath.h"

namespace tovi::extension {
namespace {

template <class Interface>
class StoredManifest final : public Interface {
 public:
  static IExtensionManifest* Create(ManifestContents contents) { return New<StoredManifest>(std::move(contents)); }

  explicit StoredManifest(ManifestContents contents) : m_contents(std::move(contents)) {}

  IVCString* GetExtensionBundleId() const override { return m_contents.bundleId; }
  IVersion* GetExtensionBundleVersion() const override { return m_contents.bundleVersion; }
  IVCList* GetExtensions() const override { return m_contents.extensions; }
  bool IsValid() const override { return m_contents.valid; }
  IVCString* GetExtensionManifestPath() const override { return m_contents.path; }
  IVCDate* GetModDate() const override { return m_contents.modDate; }

 private:
  const ManifestContents m_contents;
};

using InvalidExtensionManifest = StoredManifest<IInvalidExtensionManifest>;
using ExtensionManifest2_0 = StoredManifest<IExtensionManifest2_0>;
using ExtensionManifest3_0 = StoredManifest<IExtensionManifest3_0>;
using ExtensionManifest4_0 = StoredManifest<IExtensionManifest4_0>;
using ExtensionManifest5_0 = StoredManifest<IExtensionManifest5_0>;
using ExtensionManifest6_0 = StoredManifest<IExtensionManifest6_0>;

struct SupportedVersion {
  const char* text;
  ManifestVersion version;
  IExtensionManifest* (*create)(ManifestContents);
};
constexpr SupportedVersion kSupportedVersions[] = {
    {"2.0", ManifestVersion::k2_0, ExtensionManifest2_0::Create},
    {"3.0", ManifestVersion::k3_0, ExtensionManifest3_0::Create},
    {"4.0", ManifestVersion::k4_0, ExtensionManifest4_0::Create},
    {"5.0", ManifestVersion::k5_0, ExtensionManifest5_0::Create},
    {"6.0", ManifestVersion::k6_0, ExtensionManifest6_0::Create},
};

IVCDate* LastWriteTimeOrZero(const IVCString* path) {
  try {
    return VCPath::GetLastWriteTime(path);
  } catch (const VCException&) {
    return Date::ValueOf(0);
  }
}

IExtensionManifest* CreateInvalidManifest(const IVCString* path, IVCDate* modDate) {
  return InvalidExtensionManifest::Create({VCPtr<IVCString>::InitClone(path), modDate});
}

IExtensionManifest* ReadDocument(IServiceContext* context, const IVCString* path, IVCDate* modDate,
                                 xml::XPathEvaluator* document) {
  xml::IXPathNode* root = document->Root("ExtensionManifest");
  const IVCString* attribute = root->GetAttribute("Version")->StringValue();
  const IVCString* version = attribute ? attribute : VCString::Empty();
  const std::string text = version->ToUTF8();
  for (const SupportedVersion& row : kSupportedVersions) {
    if (row.text != text) continue;
    return row.create(
        ReadManifest(context, path, modDate ? modDate : VCPath::GetLastWriteTime(path), root, row.version));
  }
  VCIllegalArgument::Throw("Unsupported Manifest version '%@' in '%@'", version, path);
}

// A null `modDate` is read from the file when it is needed.
IExtensionManifest* CreateManifest(IServiceContext* context, IVCString* path, IVCDate* modDate, const char* xml) {
  try {
    auto* document = New<xml::XPathEvaluator>(xml);
    if (document->IsValid()) return ReadDocument(context, path, modDate, document);
  } catch (const VCIllegalArgument& exception) {
    VCLog::Error("An illegal argument occurred while creating the ExtensionManifest: %@", exception);
  } catch (...) {
    VCLog::Error("An unknown error occurred while creating the ExtensionManifest");
    base::LogCurrentException(VCString::Format("The ExtensionManifest '%@' could not be made", path)->UTF8CString());
  }
  return CreateInvalidManifest(path, modDate ? modDate : LastWriteTimeOrZero(path));
}

}  // namespace

IExtensionManifest* LoadExistingExtensionManifest(IServiceContext* context, IVCString* path) {
  try {
    IVCDate* modDate = nullptr;
    IVCMutableData* text = VCPath::ReadFile(path, false, kMaxManifestBytes, &modDate);
    text->SetLength(text->Length() + 1);
    return CreateManifest(context, path, modDate, text->Bytes());
  } catch (const VCFileNotFound&) {
    return nullptr;
  } catch (const VCException& exception) {
    VCLog::Error("An error occurred while trying to access the extensions manifest '%@': %@", path, exception);
  } catch (...) {
    VCLog::Error("An error occurred while trying to access the extensions manifest at %@: General error", path);
  }
  return CreateInvalidManifest(path, LastWriteTimeOrZero(path));
}

IExtensionManifest* LoadExtensionManifest(IServiceContext* context, IVCString* path) {
  IExtensionManifest* manifest = LoadExistingExtensionManifest(context, path);
  // A missing file is not worth a line.
  return manifest ? manifest : CreateInvalidManifest(path, Date::ValueOf(0));
}

IExtensionManifest* CreateExtensionManifestFromXml(IServiceContext* context, IVCString* path, const char* xml) {
  return CreateManifest(context, path, nullptr, xml);
}

}  // namespace tovi::extension
