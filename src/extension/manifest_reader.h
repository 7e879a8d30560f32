#pragma once

#include "core/service/service.h"
#include "extension/dispatch_info.h"
#include "extension/version.h"
#include "foundation/foundation.h"
#include "foundation/util/date.h"
#include "foundation/xml/xpath.h"

namespace tovi::extension {

// What an IExtensionManifest answers.
struct ManifestContents {
  VCPtr<IVCString> path;
  VCPtr<IVCDate> modDate;
  VCPtr<IVCString> bundleId = {};
  VCPtr<IVersion> bundleVersion = {};
  VCPtr<IVCMutableList> extensions = MutableList::NewRef();
  bool valid = false;
};

// Reads the ExtensionManifest element of the file at `path`, which was last written at `modDate`. An incomplete
// extension is left out, and a manifest for another host, locale or runtime is not valid. Whatever else is wrong
// throws, as a rule VCIllegalArgument.
ManifestContents ReadManifest(IServiceContext* context, const IVCString* path, IVCDate* modDate, xml::IXPathNode* root,
                              ManifestVersion version);

}  // namespace tovi::extension
