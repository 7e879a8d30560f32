// A bundle's manifest.xml, read for this host.
#pragma once

#include "core/service/service.h"
#include "extension/version.h"
#include "foundation/foundation.h"
#include "foundation/util/date.h"

namespace tovi::extension {

// Immutable. The getters lend what they return.
class IExtensionManifest : public IVCType {
 public:
  // Both are null for a file that could not be read or understood.
  virtual IVCString* GetExtensionBundleId() const = 0;
  virtual IVersion* GetExtensionBundleVersion() const = 0;
  // The IExtension objects that passed every check, in the manifest's order; empty unless IsValid.
  virtual IVCList* GetExtensions() const = 0;
  // The file was understood and is meant for this host, locale and runtime.
  virtual bool IsValid() const = 0;
  virtual IVCString* GetExtensionManifestPath() const = 0;
  virtual IVCDate* GetModDate() const = 0;
};

// What became of a file.
class IInvalidExtensionManifest : public IExtensionManifest {};
class IExtensionManifest2_0 : public IExtensionManifest {};
class IExtensionManifest3_0 : public IExtensionManifest {};
class IExtensionManifest4_0 : public IExtensionManifest {};
class IExtensionManifest5_0 : public IExtensionManifest {};
class IExtensionManifest6_0 : public IExtensionManifest {};

// Both answer an auto-released manifest, never null: a failure is logged and gives an IInvalidExtensionManifest.
// `context` must offer the host environment and the localisation service. [UI thread]
IExtensionManifest* LoadExtensionManifest(IServiceContext* context, IVCString* path);
// `xml` is the UTF-8 text of the file at `path`.
IExtensionManifest* CreateExtensionManifestFromXml(IServiceContext* context, IVCString* path, const char* xml);
// LoadExtensionManifest, but null when there is no file at `path`: a scan learns it from the read itself.
IExtensionManifest* LoadExistingExtensionManifest(IServiceContext* context, IVCString* path);

}  // namespace tovi::extension
