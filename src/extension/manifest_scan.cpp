#include "extension/manifest_scan.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "extension/extension.h"
#include "extension/manifest.h"
#include "foundation/base/win32.h"
#include "foundation/io/path.h"

namespace tovi::extension {
namespace {

// A failure inside `folder` ends only `walk`.
void GuardFolder(const IVCString* folder, const auto& walk) {
  try {
    PoolScope pool;
    walk();
  } catch (const VCException& exception) {
    VCLog::Error("An error occurred while trying to access the extensions dir at %@: %@", folder, exception);
  } catch (...) {
    VCLog::Error("A general error occurred while accessing the extension manifest files");
  }
}

// The manifests in the order in which they were found, each path once.
class FoundManifests {
 public:
  // A manifest of a path found before takes its place.
  void Store(const IVCString* path, IExtensionManifest* manifest) {
    const auto [entry, isNew] = m_positions.emplace(path->ToUTF16(), m_list->Count());
    if (isNew) {
      m_list->Add(manifest);
    } else {
      m_list->Replace(entry->second, manifest);
    }
  }

  IVCMutableList* List() const { return m_list; }

 private:
  IVCMutableList* const m_list = MutableList::New();
  std::unordered_map<std::wstring, int> m_positions;
};

void ScanBundle(IServiceContext* context, const IVCString* bundleFolder, FoundManifests& manifests) {
  IVCString* path = VCPath::Combine(bundleFolder, "tovi\\manifest.xml"_s);
  // Nothing there, a plain file in the place of the bundle included.
  IExtensionManifest* manifest = LoadExistingExtensionManifest(context, path);
  if (!manifest) return;
  manifests.Store(path, manifest);
  VCLog::Debug("Found manifest file at path: %@", path);
}

// By name, as Windows compares names, whatever order the file system lists them in.
std::vector<const IVCString*> SortedNames(const IVCList* names) {
  std::vector<const IVCString*> sorted;
  for (const IVCString* name : Each<IVCString>(names)) sorted.push_back(name);
  std::ranges::stable_sort(sorted, [](const IVCString* a, const IVCString* b) {
    return CompareStringOrdinal(a->UTF16(), -1, b->UTF16(), -1, TRUE) == CSTR_LESS_THAN;
  });
  return sorted;
}

void ScanFolder(IServiceContext* context, const IVCString* folder, FoundManifests& manifests) {
  if (!VCPath::Exists(folder)) return;
  VCLog::Debug("Searching for valid extensions in '%s'", folder);
  GuardFolder(folder, [&] {
    for (const IVCString* name : SortedNames(VCPath::ListDirectory(folder)))
      GuardFolder(folder, [&] { ScanBundle(context, VCPath::Combine(folder, name), manifests); });
  });
}

// Asks about the manifests in their order.
void RemoveIf(IVCMutableList* manifests, const auto& shouldGo) {
  for (IVCMutableIterator* iterator = manifests->MutableIterator(); iterator->HasNext();)
    if (shouldGo(Cast<IExtensionManifest>(iterator->Next()))) iterator->Remove();
}

bool IsNewer(const IExtensionManifest* manifest, const IExtensionManifest* other) {
  const IVersion* version = manifest->GetExtensionBundleVersion();
  return version->IsGreaterThan(other->GetExtensionBundleVersion()) ||
         (version->IsEqual(other->GetExtensionBundleVersion()) && manifest->GetModDate()->IsAfter(other->GetModDate()));
}

}  // namespace

IVCMutableList* FindManifests(IServiceContext* context, const IVCList* folders) {
  FoundManifests manifests;
  for (const IVCString* folder : Each<IVCString>(folders)) {
    VCLog::Info("Searching for valid extensions in '%@'", folder);
    ScanFolder(context, folder, manifests);
  }
  return manifests.List();
}

void RemoveInvalidManifests(IVCMutableList* manifests) {
  RemoveIf(manifests, [](const IExtensionManifest* manifest) {
    if (manifest->IsValid()) return false;
    VCLog::Debug("Removed ExtensionManifest at %@ because it is invalid", manifest->GetExtensionManifestPath());
    return true;
  });
}

void KeepNewestManifests(IVCMutableList* manifests) {
  std::unordered_map<std::wstring, const IExtensionManifest*> newest;
  std::unordered_set<const IExtensionManifest*> outdated;
  for (const IExtensionManifest* manifest : Each<IExtensionManifest>(manifests)) {
    const IVCString* id = manifest->GetExtensionBundleId();
    const auto [entry, isFirst] = newest.emplace(id->ToUTF16(), manifest);
    if (isFirst) continue;

    const IExtensionManifest*& kept = entry->second;
    const bool wins = IsNewer(manifest, kept);
    VCLog::Info(wins ? "Found a newer version for ExtensionManifest '%@' (replacing version '%@' with '%@')."
                     : "A newer/equal version for ExtensionManifest '%@' already exists, ignoring second "
                       "ExtensionManifest (got '%@'; ignoring '%@').",
                id, kept->GetExtensionBundleVersion(), manifest->GetExtensionBundleVersion());
    const IExtensionManifest* loser = wins ? std::exchange(kept, manifest) : manifest;
    outdated.insert(loser);
    VCLog::Debug("Added ExtensionManifest from '%@' to out list", loser->GetExtensionManifestPath());
    VCLog::Debug("Keeping ExtensionManifest from '%@'", kept->GetExtensionManifestPath());
  }
  RemoveIf(manifests, [&](const IExtensionManifest* manifest) { return outdated.contains(manifest); });
}

void RemoveDuplicateExtensionIds(IVCMutableList* manifests) {
  std::unordered_set<std::string> seen;
  RemoveIf(manifests, [&](const IExtensionManifest* manifest) {
    for (const IExtension* extension : Each<IExtension>(manifest->GetExtensions())) {
      const auto [id, isNew] = seen.insert(extension->GetId()->ToUTF8());
      if (isNew) continue;
      VCLog::Info("Found duplicate extension with id '%s'", *id);
      VCLog::Info("ExtensionManifest will be removed");
      return true;
    }
    return false;
  });
}

}  // namespace tovi::extension
