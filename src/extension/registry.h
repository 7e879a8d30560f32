#pragma once

#include "core/host/environment.h"
#include "core/service/service.h"
#include "extension/extension.h"
#include "foundation/foundation.h"

namespace tovi::extension {

class ExtensionRegistryException : public Throwable<ExtensionRegistryException> {
  using Throwable::Throwable;
};

// Hears of AddExtension and RemoveExtension, after the change; never of what the scan finds.
class IExtensionRegistryListener : public IVCType {
 public:
  virtual void OnExtensionAdded(IExtension* extension) = 0;
  virtual void OnExtensionRemoved(IExtension* extension) = 0;
};

// Every installed extension, by id. [UI thread]
class IExtensionRegistry : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdExtensionRegistry;

  // An id that is taken, or not known, throws ExtensionRegistryException and changes nothing.
  virtual void AddExtension(IExtension* extension) = 0;
  virtual void RemoveExtension(const IVCString* id) = 0;

  // Lent; null when there is none.
  virtual IExtension* GetExtension(const IVCString* id) const = 0;
  // An auto-released list of the known ones among `ids`, in that order; of all extensions for null.
  virtual IVCMutableList* GetExtensions(const IVCList* ids) const = 0;
  // The visitor must not add or remove extensions.
  virtual void Accept(IExtensionRegistryVisitor* visitor) = 0;

  // A listener is retained, and is told once for each time that it was added. Null is ignored.
  virtual void AddListener(IExtensionRegistryListener* listener) = 0;
  virtual void RemoveListener(IExtensionRegistryListener* listener) = 0;
};

// The folders whose sub-folders are the installed bundles, in the order of the search: the host's own, the shared ones
// and the user's. Auto-released.
IVCList* GetExtensionFolders(const IEnvironment* environment);

// Its activation scans the extension folders, and needs the host environment and the localisation service.
VCPtr<IExtensionRegistry> CreateExtensionRegistry();

}  // namespace tovi::extension

namespace tovi {
using extension::IExtensionRegistry;
}
