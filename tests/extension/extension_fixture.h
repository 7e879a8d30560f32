#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "extension/localization.h"
#include "extension/manifest.h"
#include "extension/registry.h"
#include "support/core_fixture.h"
#include "support/manifest_builder.h"

namespace test {

class ExtensionFixture : public CoreFixture {
 protected:
  // The core's services and the localisation.
  tovi::IServiceContext* Services() {
    if (!m_localization) m_localization = Register(tovi::services::vantrell::CreateLocalizationService());
    return Context();
  }

  // A registry of what has been installed so far.
  tovi::IExtensionRegistry* Scan() {
    Services();
    return Register(tovi::extension::CreateExtensionRegistry());
  }

  // Reads a bundle from a folder of its own, which no scan reaches. `manifest.xml` is `xml` when that is given.
  tovi::extension::IExtensionManifest* Load(const Manifest& manifest, const std::string& xml = {}) {
    const std::string relative = "loose/" + std::to_string(++m_bundleCount);
    m_bundle = m_host.Install(manifest, relative);
    if (!xml.empty()) m_host.folder.Write(relative + "/tovi/manifest.xml", xml);
    return tovi::extension::LoadExtensionManifest(Services(), Str(ManifestPath()));
  }

  // Throws when the manifest gives none.
  tovi::extension::IExtension* ExtensionOf(const Manifest& manifest) {
    return tovi::Cast<tovi::extension::IExtension>(Load(manifest)->GetExtensions()->ObjectAt(0));
  }

  std::string ManifestPath() const { return m_bundle + "\\tovi\\manifest.xml"; }

  static std::vector<std::string> IdsOf(const tovi::IVCList* extensions) {
    std::vector<std::string> ids;
    for (auto* extension : tovi::Each<tovi::extension::IExtension>(extensions)) ids.push_back(Text(extension->GetId()));
    return ids;
  }

  std::string m_bundle;  // The folder of the latest Load.
  tovi::services::vantrell::ILocalizationService* m_localization = nullptr;

 private:
  int m_bundleCount = 0;
};

}  // namespace test
