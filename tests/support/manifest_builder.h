#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

// The application that a Manifest is meant for until Host() names another.
inline constexpr char kHostName[] = "TEST";

// Builds a bundle: its manifest and any further files. A new Manifest is valid for kHostName in every locale and
// declares one HTML panel whose id is the bundle's.
//
//   Manifest("com.example.a").Menu("A").Extension("com.example.b").Type("Modeless").WriteTo(folder / "a");
//
// Texts are UTF-8 and go into the XML as they are, so a test can also write markup and broken documents.
class Manifest {
 public:
  explicit Manifest(const std::string& id = "com.example.panel");

  // The bundle. Each call replaces the default or the earlier value.
  Manifest& Version(std::string version);  // also picks the main path's element, which is BvkPath before 4.0
  Manifest& BundleId(std::string id);
  Manifest& BundleVersion(std::string version);
  Manifest& Host(std::string name, std::optional<std::string> range = {});
  Manifest& Locale(std::string code);
  Manifest& Runtime(std::string range);
  // Another file of the bundle; `path` is relative to the bundle's folder.
  Manifest& File(const std::string& path, std::string content);

  // Declares one more extension, again an HTML panel. The calls below apply to the latest extension.
  Manifest& Extension(std::string id);
  Manifest& ExtensionVersion(std::string version);
  // Opens an empty DispatchInfo for one host. The calls below apply to the latest DispatchInfo.
  Manifest& ForHost(std::string name);

  Manifest& MainPath(std::string path);
  Manifest& ScriptPath(const std::string& path, const std::optional<std::string>& engine = {});
  Manifest& Parameter(const std::string& parameter);  // adds to the engine's command line
  Manifest& AutoVisible(const std::string& value);
  Manifest& StartOn(const std::string& eventType);  // adds to the events
  Manifest& Type(std::string type);
  Manifest& Menu(const std::string& title, const std::optional<std::string>& placement = {});
  // `element` is Size, MinSize, MaxSize or ScreenPercentage.
  Manifest& Geometry(const std::string& element, const std::string& width, const std::string& height);
  Manifest& Size(int width, int height);
  Manifest& Icon(const std::string& type, const std::string& path);
  Manifest& ExtensionData(const std::string& xml);

  std::string Xml() const;
  // Writes the bundle into `folder`, which is created when missing, and returns the manifest's path.
  std::filesystem::path WriteTo(const std::filesystem::path& folder) const;

 private:
  // The main path and the type are texts, the other members finished markup.
  struct DispatchInfo {
    std::optional<std::string> host, mainPath, type;
    std::string scriptPath, parameters, autoVisible, events, menu, geometry, icons, data;
  };
  struct Entry {
    std::string id;
    std::optional<std::string> version;
    std::vector<DispatchInfo> dispatchInfos;
  };

  DispatchInfo& Current() { return m_extensions.back().dispatchInfos.back(); }
  std::string XmlOf(const DispatchInfo& info) const;

  std::string m_version = "6.0";
  std::string m_bundleId;
  std::string m_bundleVersion = "1.0.0";
  std::string m_host = kHostName;
  std::optional<std::string> m_hostRange;
  std::string m_locale = "All";
  std::string m_runtimeRange = "2.0";
  std::vector<Entry> m_extensions;
  std::map<std::string, std::string> m_files;
};

}  // namespace test
