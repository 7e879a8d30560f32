// Finding the installed bundles and choosing among them. Results are auto-released. [UI thread]
#pragma once

#include "core/service/service.h"
#include "foundation/foundation.h"

namespace tovi::extension {

// The IExtensionManifest of every direct sub-folder of `folders` that has one, folder by folder and within a folder by
// name, each path once. What cannot be read is logged and skipped. The steps below settle their ties by this order, so
// that an earlier folder wins.
IVCMutableList* FindManifests(IServiceContext* context, const IVCList* folders);

void RemoveInvalidManifests(IVCMutableList* manifests);
// One manifest stays of each bundle: the highest version, then the latest file, then the first. All must be valid.
void KeepNewestManifests(IVCMutableList* manifests);
// A manifest that repeats an extension's id goes as a whole. The ids that it declared before that one stay taken.
void RemoveDuplicateExtensionIds(IVCMutableList* manifests);

}  // namespace tovi::extension
