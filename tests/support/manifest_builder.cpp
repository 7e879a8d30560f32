#include "support/manifest_builder.h"

#include <fstream>
#include <utility>

namespace test {
namespace {

std::string Attribute(const std::string& name, const std::optional<std::string>& value) {
  return value ? " " + name + "=\"" + *value + "\"" : "";
}

std::string Element(const std::string& name, const std::optional<std::string>& content,
                    const std::string& attributes = "") {
  return content ? "<" + name + attributes + ">" + *content + "</" + name + ">\n" : "";
}

std::string Group(const std::string& name, const std::string& children, const std::string& attributes = "") {
  return children.empty() ? "" : Element(name, "\n" + children, attributes);
}

void Write(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file;
  file.exceptions(std::ios::failbit | std::ios::badbit);
  file.open(path, std::ios::binary);
  file << content;
  file.close();
}

}  // namespace

Manifest::Manifest(const std::string& id) : m_bundleId(id) { Extension(id); }

Manifest& Manifest::Version(std::string version) {
  m_version = std::move(version);
  return *this;
}

Manifest& Manifest::BundleId(std::string id) {
  m_bundleId = std::move(id);
  return *this;
}

Manifest& Manifest::BundleVersion(std::string version) {
  m_bundleVersion = std::move(version);
  return *this;
}

Manifest& Manifest::Host(std::string name, std::optional<std::string> range) {
  m_host = std::move(name);
  m_hostRange = std::move(range);
  return *this;
}

Manifest& Manifest::Locale(std::string code) {
  m_locale = std::move(code);
  return *this;
}

Manifest& Manifest::Runtime(std::string range) {
  m_runtimeRange = std::move(range);
  return *this;
}

Manifest& Manifest::File(const std::string& path, std::string content) {
  m_files[path] = std::move(content);
  return *this;
}

Manifest& Manifest::Extension(std::string id) {
  m_extensions.push_back({std::move(id), std::nullopt, {DispatchInfo()}});
  return MainPath("./index.html").Type("Panel");
}

Manifest& Manifest::ExtensionVersion(std::string version) {
  m_extensions.back().version = std::move(version);
  return *this;
}

Manifest& Manifest::ForHost(std::string name) {
  m_extensions.back().dispatchInfos.emplace_back().host = std::move(name);
  return *this;
}

Manifest& Manifest::MainPath(std::string path) {
  Current().mainPath = std::move(path);
  return *this;
}

Manifest& Manifest::ScriptPath(const std::string& path, const std::optional<std::string>& engine) {
  Current().scriptPath = Element("ScriptPath", path, Attribute("Engine", engine));
  return *this;
}

Manifest& Manifest::Parameter(const std::string& parameter) {
  Current().parameters += Element("Parameter", parameter);
  return *this;
}

Manifest& Manifest::AutoVisible(const std::string& value) {
  Current().autoVisible = Element("AutoVisible", value);
  return *this;
}

Manifest& Manifest::StartOn(const std::string& eventType) {
  Current().events += Element("Event", eventType);
  return *this;
}

Manifest& Manifest::Type(std::string type) {
  Current().type = std::move(type);
  return *this;
}

Manifest& Manifest::Menu(const std::string& title, const std::optional<std::string>& placement) {
  Current().menu = Element("Menu", title, Attribute("Placement", placement));
  return *this;
}

Manifest& Manifest::Geometry(const std::string& element, const std::string& width, const std::string& height) {
  Current().geometry += Group(element, Element("Height", height) + Element("Width", width));
  return *this;
}

Manifest& Manifest::Size(int width, int height) {
  return Geometry("Size", std::to_string(width), std::to_string(height));
}

Manifest& Manifest::Icon(const std::string& type, const std::string& path) {
  Current().icons += Element("Icon", path, Attribute("Type", type));
  return *this;
}

Manifest& Manifest::ExtensionData(const std::string& xml) {
  Current().data = Element("ExtensionData", xml);
  return *this;
}

std::string Manifest::XmlOf(const DispatchInfo& info) const {
  const char* mainElement = m_version == "2.0" || m_version == "3.0" ? "BvkPath" : "MainPath";
  const std::string resources =
      Element(mainElement, info.mainPath) + info.scriptPath + Group("CEFCommandLine", info.parameters);
  const std::string lifecycle = info.autoVisible + Group("StartOn", info.events);
  const std::string ui =
      Element("Type", info.type) + info.menu + Group("Geometry", info.geometry) + Group("Icons", info.icons);
  return Group("DispatchInfo",
               Group("Resources", resources) + Group("Lifecycle", lifecycle) + Group("UI", ui) + info.data,
               Attribute("Host", info.host));
}

std::string Manifest::Xml() const {
  std::string extensionList, dispatchInfoList;
  for (const Entry& extension : m_extensions) {
    const std::string id = Attribute("Id", extension.id);
    extensionList += Element("Extension", "", id + Attribute("Version", extension.version));
    std::string dispatchInfos;
    for (const DispatchInfo& info : extension.dispatchInfos) dispatchInfos += XmlOf(info);
    dispatchInfoList += Group("Extension", dispatchInfos, id);
  }
  const std::string environment =
      Group("HostList", Element("Host", "", Attribute("Name", m_host) + Attribute("Version", m_hostRange))) +
      Group("LocaleList", Element("Locale", "", Attribute("Code", m_locale))) +
      Group("RequiredRuntimeList",
            Element("RequiredRuntime", "", Attribute("Name", "TOVI") + Attribute("Version", m_runtimeRange)));
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
         Group("ExtensionManifest",
               Group("ExtensionList", extensionList) + Group("ExecutionEnvironment", environment) +
                   Group("DispatchInfoList", dispatchInfoList),
               Attribute("Version", m_version) + Attribute("ExtensionBundleId", m_bundleId) +
                   Attribute("ExtensionBundleVersion", m_bundleVersion));
}

std::filesystem::path Manifest::WriteTo(const std::filesystem::path& folder) const {
  for (const auto& [path, content] : m_files) Write(folder / std::u8string(path.begin(), path.end()), content);
  const std::filesystem::path manifestPath = folder / "tovi" / "manifest.xml";
  Write(manifestPath, Xml());
  return manifestPath;
}

}  // namespace test
