#include "extension/manifest_reader.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/host/environment.h"
#include "extension/child_paths.h"
#include "extension/extension.h"
#include "extension/localization.h"
#include "extension/manifest_values.h"
#include "foundation/io/path.h"

namespace tovi::extension {
namespace {

using services::vantrell::FindLocalizationFile;
using services::vantrell::ILocalizationService;
using xml::IXPathNode;

// One entry of the ExtensionList.
struct ExtensionData {
  VCPtr<IVCString> id;
  VCPtr<IVCString> version;
  std::optional<DispatchInfo> dispatchInfo = {};
};

IVCString* AttributeOf(IXPathNode* element, const char* name) { return element->GetAttribute(name)->StringValue(); }

// A null `value` asks that the attribute be absent.
bool HasAttribute(IXPathNode* element, const char* name, const IVCString* value) {
  const IVCString* actual = AttributeOf(element, name);
  return value && actual ? value->Equals(actual) : value == actual;
}

IXPathNode* FindByAttribute(const std::vector<IXPathNode*>& elements, const char* name, const IVCString* value) {
  for (IXPathNode* element : elements)
    if (HasAttribute(element, name, value)) return element;
  return nullptr;
}

constexpr std::string_view kRuntimePath = "ExecutionEnvironment/RequiredRuntimeList/RequiredRuntime";
constexpr std::string_view kHostPath = "ExecutionEnvironment/HostList/Host";
constexpr std::string_view kLocalePath = "ExecutionEnvironment/LocaleList/Locale";
constexpr std::string_view kExtensionPath = "ExtensionList/Extension";
constexpr std::string_view kDispatchInfoPath = "DispatchInfoList/Extension";

const ChildPaths& RootPaths() {
  static const ChildPaths s_paths({kRuntimePath, kHostPath, kLocalePath, kExtensionPath, kDispatchInfoPath});
  return s_paths;
}

void CheckWellFormedXml(const IVCString* text) {
  if (!Make<xml::XPathEvaluator>(text->UTF8CString())->IsValid())
    VCIllegalArgument::Throw("The xml value is not well formed\n%@", text);
}

class ManifestReader {
 public:
  ManifestReader(IServiceContext* context, const IVCString* path, IVCDate* modDate, IXPathNode* root,
                 ManifestVersion version)
      : m_root(root),
        m_version(version),
        m_context(context),
        m_environment(context->Get<IEnvironment>()),
        m_basePath(VCPath::GetDirectory(VCPath::GetDirectory(path))),
        m_found(root, RootPaths()),
        m_contents{VCPtr<IVCString>::InitClone(path), modDate} {}

  ManifestContents Parse() && {
    ReadBundleInfo();
    ReadRequiredRuntimeList();
    if (IsValidForHost() && IsValidForLocale() && IsValidForRuntime()) {
      std::vector<ExtensionData> records = ReadExtensionList();
      ReadDispatchInfoList(records);
      RemoveIncompleteExtensions(records);
      CreateExtensions(records);
      m_contents.valid = true;
    }
    return std::move(m_contents);
  }

 private:
  void ReadBundleInfo() {
    m_contents.bundleId = AttributeOf(m_root, "ExtensionBundleId");
    if (!m_contents.bundleId)
      VCIllegalArgument::Throw("The ExtensionManifest in '%@' does not contain an ExtensionBundleId", m_basePath);
    const IVCString* version = AttributeOf(m_root, "ExtensionBundleVersion");
    if (!version)
      VCIllegalArgument::Throw("The ExtensionManifest in '%@' does not contain an ExtensionBundleVersion", m_basePath);
    m_contents.bundleVersion = ParseVersion(version);
  }

  void ReadRequiredRuntimeList() {
    for (IXPathNode* element : m_found.All(kRuntimePath)) {
      const IVCString* name = AttributeOf(element, "Name");
      const IVCString* version = AttributeOf(element, "Version");
      if (!name) VCIllegalArgument::Throw("The Name attribute of the RequiredRuntime element is missing");
      if (!version) VCIllegalArgument::Throw("The Version attribute of the RequiredRuntime element is missing");
      if (!name->Equals("TOVI"_s))
        VCIllegalArgument::Throw("Illegal value for Name attribute of RequiredRuntime element: %@", name);
      if (m_runtime) VCIllegalArgument::Throw("Found multiple RequiredRuntime elements with same Name: %@", name);
      m_runtime = New<Runtime>(name, ParseVersionRange(version));
      VCLog::Debug("Found RequiredRuntime with name '%s' and version '%s'", name, version);
    }
  }

  bool IsValidForHost() const {
    IXPathNode* host = FindByAttribute(m_found.All(kHostPath), "Name", m_environment->GetAppName());
    const IVCString* range = host ? AttributeOf(host, "Version") : nullptr;
    return Require(host && (!range || IsInRange(m_environment->GetAppVersion(), ParseVersionRange(range))),
                   "ExtensionManifest is not valid for this host (%@)");
  }

  bool IsValidForLocale() const {
    const std::vector<IXPathNode*> locales = m_found.All(kLocalePath);
    return Require(
        FindByAttribute(locales, "Code", "All"_s) || FindByAttribute(locales, "Code", m_environment->GetLocale()),
        "ExtensionManifest is not valid for this locale (%@)");
  }

  bool IsValidForRuntime() const {
    return Require(!m_runtime || IsInRange(m_environment->GetRuntimeVersion(), m_runtime->GetVersion()),
                   "ExtensionManifest is not valid for this TOVI runtime (%@)");
  }

  static bool IsInRange(const IVCString* version, const IVersionRange* range) {
    return range->IsInRange(ParseVersion(version));
  }

  bool Require(bool condition, const char* message) const {
    if (!condition) VCLog::Info(message, m_contents.path);
    return condition;
  }

  std::vector<ExtensionData> ReadExtensionList() const {
    std::vector<ExtensionData> records;
    for (IXPathNode* element : m_found.All(kExtensionPath)) {
      IVCString* id = AttributeOf(element, "Id");
      records.push_back({id ? id : VCString::Empty(), AttributeOf(element, "Version")});
      VCLog::Debug("Found extension with id '%s'", records.back().id);
    }
    return records;
  }

  // The elements of one id that count: the first DispatchInfo for every host and the first for this one.
  struct DispatchElements {
    IXPathNode* forAll = nullptr;
    IXPathNode* forThisHost = nullptr;
  };

  // Records of one id read the same elements, so each id is read once, in time that grows with the file alone.
  void ReadDispatchInfoList(std::vector<ExtensionData>& records) {
    const IVCString* hostName = m_environment->GetAppName();
    std::unordered_map<std::string, DispatchElements> elementsById;
    for (IXPathNode* extension : m_found.All(kDispatchInfoPath)) {
      IVCString* id = AttributeOf(extension, "Id");
      // An id may not hold an apostrophe: such an extension is left without a DispatchInfo, and so is dropped.
      if (!id || id->Find("'"_s).Found()) continue;
      DispatchElements& elements = elementsById[id->ToUTF8()];
      for (IXPathNode* element : extension->Children("DispatchInfo")) {
        const IVCString* host = AttributeOf(element, "Host");
        IXPathNode*& first = !host ? elements.forAll : elements.forThisHost;
        if (!first && (!host || (hostName && host->Equals(hostName)))) first = element;
      }
    }

    std::unordered_map<std::string, std::optional<DispatchInfo>> infoById;
    for (ExtensionData& record : records) {
      const auto elements = elementsById.find(record.id->ToUTF8());
      if (elements == elementsById.end()) continue;
      const auto [info, isFirst] = infoById.try_emplace(elements->first);
      if (isFirst) {
        ReadDispatchInfo(info->second, elements->second.forAll, &DispatchInfo::defaultExtensionData);
        ReadDispatchInfo(info->second, elements->second.forThisHost, &DispatchInfo::hostExtensionData);
      }
      record.dispatchInfo = info->second;
    }
  }

  void ReadDispatchInfo(std::optional<DispatchInfo>& read, IXPathNode* element,
                        DispatchInfo::Text DispatchInfo::*dataField) {
    if (!element) return;
    DispatchInfo& info = read ? *read : read.emplace();
    info.Read(
        element, m_version, [this](IVCString* text) { return LocalizeValue(text); },
        [&](IXPathNode* data) { info.*dataField = WrapExtensionData(data->DumpNode()); });
  }

  void RemoveIncompleteExtensions(std::vector<ExtensionData>& records) const {
    std::erase_if(records, [this](const ExtensionData& record) {
      if (record.dispatchInfo && record.dispatchInfo->IsComplete(m_version)) return false;
      if (!record.dispatchInfo) VCLog::Debug("Missing DispatchInfo detected");
      VCLog::Info("Removing extension with id '%s' because it is incomplete", record.id);
      return true;
    });
  }

  void CreateExtensions(const std::vector<ExtensionData>& records) {
    for (const ExtensionData& record : records) {
      // A version that does not parse loses the whole file; anything else, a path too long for Windows included, only
      // this extension.
      IVersion* version = record.version ? ParseVersion(record.version) : nullptr;
      try {
        m_contents.extensions->Add(Extension::Create(ValuesOf(record, version)));
        VCLog::Info("Adding extension with id '%@'", record.id);
      } catch (const VCException& exception) {
        VCLog::Info("Extension with id '%@' couldn't be created (%@)", record.id, exception);
      } catch (...) {
        VCLog::Info("Extension with id '%@' couldn't be created", record.id);
      }
    }
  }

  Extension::Values ValuesOf(const ExtensionData& record, IVersion* version) const {
    const DispatchInfo& info = *record.dispatchInfo;
    IExtension::ISize* maxSize = MakeSize(info.maxHeight, info.maxWidth);
    IExtension::ISize* minSize = MakeSize(info.minHeight, info.minWidth);
    IExtension::ISize* screenSize = MakeScreenPercentageSize(info.screenHeight, info.screenWidth, maxSize, minSize);
    return {
        .basePath = m_basePath,
        .bundleId = m_contents.bundleId,
        .bundleVersion = m_contents.bundleVersion,
        .id = record.id,
        .version = version,
        .mainPath = MakeAbsolutePath(m_basePath, info.mainPath),
        .scriptPath = MakeAbsolutePath(m_basePath, info.scriptPath),
        .scriptEngineId = info.scriptEngine,
        .cefCommandLine = info.cefCommandLine,
        .autoVisible = Bool::ValueOf(!info.autoVisible || info.autoVisible->Equals("true"_s)),
        .startOnEvents = info.startOnEvents,
        .type = info.type,
        .menu = info.menu,
        .menuPlacement = info.menuPlacement,
        .size = screenSize ? screenSize : MakeSize(info.height, info.width),
        .maxSize = maxSize,
        .minSize = minSize,
        .iconNormal = MakeAbsolutePath(m_basePath, info.iconNormal),
        .iconDisabled = MakeAbsolutePath(m_basePath, info.iconDisabled),
        .iconRollOver = MakeAbsolutePath(m_basePath, info.iconRollOver),
        .iconDarkNormal = MakeAbsolutePath(m_basePath, info.iconDarkNormal),
        .iconDarkRollOver = MakeAbsolutePath(m_basePath, info.iconDarkRollOver),
        .defaultExtensionData = info.defaultExtensionData,
        .specialExtensionData = info.hostExtensionData,
        .requiredRuntimes = m_runtime ? List::Of({m_runtime}) : nullptr,
    };
  }

  // "%key" stands for that key's text; "%%" keeps a value as it is written.
  IVCString* LocalizeValue(IVCString* text) {
    // Most values are no key, which their first unit that is no blank tells without a trimmed copy.
    const std::wstring_view units(text->UTF16(), text->Length());
    const auto first = std::ranges::find_if_not(units, [](wchar_t unit) { return std::iswspace(unit); });
    if (first == units.end() || *first != L'%') return text;
    const IVCString* trimmed = text->Trim();
    if (trimmed->StartsWith("%%"_s)) return text;
    if (!m_localization) m_localization = m_context->Get<ILocalizationService>();
    if (!m_localizationFile) m_localizationFile = FindLocalizationFile(m_basePath, m_environment->GetUILocale());
    return m_localization->GetLocalizedString(*m_localizationFile, trimmed->SubstringFrom(1), text);
  }

  // The element is localised only when a key is all that it holds.
  IVCString* WrapExtensionData(IVCString* dump) {
    if (!dump) return nullptr;
    IVCMutableString* content = dump->MutableCopy();
    content->ReplaceAll("<ExtensionData>"_s, VCString::Empty());
    content->ReplaceAll("</ExtensionData>"_s, VCString::Empty());
    const IVCString* localized = LocalizeValue(content);
    if (localized->Equals(content)) return dump;
    IVCString* wrapped = VCString::Format("<ExtensionData>%@</ExtensionData>", localized);
    CheckWellFormedXml(wrapped);
    return wrapped;
  }

  const VCPtr<IXPathNode> m_root;
  const ManifestVersion m_version;
  IServiceContext* const m_context;
  const VCPtr<IEnvironment> m_environment;
  const VCPtr<IVCString> m_basePath;
  // The elements of the paths that the steps read, found in one walk of the root's children.
  const FoundNodes m_found;
  // Looked for when the first key turns up, which spares most bundles three trips to the disk and a look-up of the
  // service. The file is null when there is none.
  std::optional<VCPtr<IVCString>> m_localizationFile;
  VCPtr<ILocalizationService> m_localization;
  VCPtr<IExtension::IRuntime> m_runtime;

  ManifestContents m_contents;
};

}  // namespace

ManifestContents ReadManifest(IServiceContext* context, const IVCString* path, IVCDate* modDate, IXPathNode* root,
                              ManifestVersion version) {
  PoolScope pool;
  return ManifestReader(context, path, modDate, root, version).Parse();
}

}  // namespace tovi::extension
