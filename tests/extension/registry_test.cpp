/*
 * Tests the registry in two ways: whole scans over bundles that are installed in a fake host's
 * folders, and direct calls of the steps that thin out a list of manifests or change a registry.
 * Bundles have to be installed before Scan runs. The results are compared by extension id, and in
 * some tests the log shows why a bundle is absent.
 */
#include "extension/registry.h"

#include <chrono>
#include <filesystem>

#include "extension/extension_fixture.h"
#include "extension/manifest_scan.h"

namespace tovi::extension {
namespace {

using namespace test;
using namespace testing;

class Registry : public ExtensionFixture {
 protected:
  std::vector<std::string> ScannedIds() { return IdsOf(Scan()->GetExtensions(nullptr)); }

  // A manifest of the one bundle, last written in that year.
  IExtensionManifest* Release(const char* version, int year) {
    // Each call writes to the same path, so an earlier release is overwritten on disk. The
    // manifests already returned must therefore hold the version and time that they were loaded
    // with.
    Load(Manifest().BundleVersion(version));
    const std::filesystem::path path = Str(ManifestPath())->ToUTF16();
    const std::chrono::sys_seconds time = std::chrono::sys_days(std::chrono::year(year) / 1 / 1);
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(time));
    // Loads the file a second time, because the manifest from the first load was read before the
    // date was changed.
    return LoadExtensionManifest(Services(), Str(ManifestPath()));
  }
};

class RecordingListener final : public IExtensionRegistryListener {
 public:
  void OnExtensionAdded(IExtension* extension) override { notices.push_back("+" + Text(extension->GetId())); }
  void OnExtensionRemoved(IExtension* extension) override { notices.push_back("-" + Text(extension->GetId())); }

  std::vector<std::string> notices;
};

TEST_F(Registry, ScansTheHostsTheSharedAndTheUsersFolders) {
  // Points the 32-bit common files folder into the test's own folder, so that it can be told apart
  // from the native one.
  const ScopedVariable x86(L"CommonProgramFiles(x86)", m_host.folder.WidePath("x86"));
  m_host.Install(Manifest("host"));
  m_host.Install(Manifest("x86"), "x86/Corlo/ZAV/extensions/a");
  m_host.Install(Manifest("native"), std::string(FakeHost::kCommonFiles) + "/Corlo/ZAV/extensions/a");
  m_host.Install(Manifest("user"), std::string(FakeHost::kAppData) + "/Corlo/ZAV/extensions/ü");
  EXPECT_THAT(ScannedIds(), UnorderedElementsAre("host", "x86", "native", "user"));
}

TEST_F(Registry, AnExtensionIdGoesToTheFirstFolderThenToTheFirstNameInIt) {
  const std::string user = std::string(FakeHost::kAppData) + "/Corlo/ZAV/extensions/";
  const std::string host = m_host.Install(Manifest("host.panel"), "extensions/zz");
  // Whatever their names, the user's bundles that claim the host's extension lose to it.
  for (const std::string name : {"a", "host.panel", "zz", "a-much-longer-name", "0123456789abcdefgh", "Z"})
    m_host.Install(Manifest("user." + name).Extension("host.panel"), user + name);
  // Installed in reverse order of their names, so that the order of creation cannot be what
  // decides.
  m_host.Install(Manifest("shared").BundleId("later"), user + "shared-b");
  m_host.Install(Manifest("shared").BundleId("earlier"), user + "Shared-a");

  IExtensionRegistry* registry = Scan();
  EXPECT_THAT(IdsOf(registry->GetExtensions(nullptr)), UnorderedElementsAre("host.panel", "shared"));
  EXPECT_EQ(Text(registry->GetExtension(Str("host.panel"))->GetBasePath()), host);
  EXPECT_EQ(Text(registry->GetExtension(Str("shared"))->GetExtensionBundleId()), "earlier");
}

// Of three bundles with the id "updated", 1.10 beats 1.9 because the parts are compared as
// numbers, and version 2 does not count because it is for another host. A manifest that repeats an
// id within itself is dropped, a bundle one folder too deep is not found, and a plain file among
// the folders does no harm.
TEST_F(Registry, KeepsTheGoodBundlesAmongTheRest) {
  m_host.Install(Manifest("good").Extension("also.good"));
  m_host.Install(Manifest("old").BundleId("updated").BundleVersion("1.9"));
  m_host.Install(Manifest("new").BundleId("updated").BundleVersion("1.10"));
  m_host.Install(Manifest("foreign").BundleId("updated").BundleVersion("2").Host("OTHER"));
  m_host.Install(Manifest("twice").Extension("twice"));
  m_host.Install(Manifest("nested"), "extensions/group/nested");
  m_host.folder.Write("extensions/a file", "");
  m_host.Install(Manifest("unsupported").Version("7.0"));

  EXPECT_THAT(ScannedIds(), UnorderedElementsAre("good", "also.good", "new"));
  // The one error comes from the unsupported manifest version. The other rejected bundles must not
  // be logged as errors.
  EXPECT_THAT(m_log.Lines(), Contains(StartsWith("ERROR")).Times(1));
  EXPECT_THAT(m_log.Lines(), Contains("DEBUG -> ID                          : also.good"));
}

TEST_F(Registry, LogsAnUnreadableFolderAndGoesOnWithTheOthers) {
  // The names sort before and after the folder of m's, so the scan has to go on past the failure
  // to find both.
  m_host.Install(Manifest("before"), "extensions/a");
  m_host.Install(Manifest("after"), "extensions/z");
  // The folder's own path still fits MAX_PATH, but its manifest's does not.
  m_host.folder.MakeFolder("extensions/" + std::string(245 - m_host.folder.WidePath("extensions").size(), 'm'));

  EXPECT_THAT(ScannedIds(), UnorderedElementsAre("before", "after"));
  EXPECT_THAT(m_log.Lines(),
              Contains(StartsWith("ERROR An error occurred while trying to access the extensions dir at ")).Times(1));
}

TEST_F(Registry, PrefersTheHigherVersionThenTheLaterFileThenTheFirst) {
  const struct {
    IExtensionManifest *first, *second;
    bool secondWins;
  } cases[] = {
      {Release("1.0.0", 2021), Release("1.0.1", 2020), true}, {Release("1.0.0.beta", 2020), Release("1", 2021), false},
      {Release("1", 2020), Release("1.0", 2021), true},       {Release("1", 2021), Release("1", 2020), false},
      {Release("1", 2020), Release("1", 2020), false},
  };
  for (const auto& [first, second, secondWins] : cases) {
    IVCMutableList* manifests = MutableList::New()->Add(first)->Add(second);
    KeepNewestManifests(manifests);
    EXPECT_TRUE(manifests->Equals(List::Of({secondWins ? second : first}))) << Text(second->GetExtensionManifestPath());
  }
}

TEST_F(Registry, DropsAWholeManifestForADuplicateIdAndKeepsItsEarlierIdsTaken) {
  IExtensionManifest* first = Load(Manifest("a"));
  IExtensionManifest* last = Load(Manifest("c"));
  IVCMutableList* manifests = MutableList::New()->AddAll(
      List::Of({first, Load(Manifest("b").Extension("a").Extension("c")), Load(Manifest("b")), last}));
  RemoveDuplicateExtensionIds(manifests);
  EXPECT_TRUE(manifests->Equals(List::Of({first, last})));
}

TEST_F(Registry, LooksExtensionsUpInTheOrderAsked) {
  m_host.Install(Manifest("a").Extension("b"));
  const IExtensionRegistry* registry = Scan();
  // An unknown id is skipped without leaving a gap. Ids are case-sensitive, so "A" does not find
  // "a", and an id asked for twice is returned twice.
  EXPECT_THAT(IdsOf(registry->GetExtensions(List::Of({Str("b"), Str("A"), Str("a"), Str("b")}))),
              ElementsAre("b", "a", "b"));
}

TEST_F(Registry, TellsItsListenersOfEveryChangeThatItAccepts) {
  IExtensionRegistry* registry = Scan();
  auto* listener = New<RecordingListener>();
  registry->AddListener(listener);
  // A listener added twice is told twice of each change, yet a single RemoveListener ends both.
  registry->AddListener(listener);
  {
    PoolScope pool;  // From here on the registry holds the only reference.
    registry->AddExtension(ExtensionOf(Manifest("a")));
  }
  EXPECT_THAT([&] { registry->AddExtension(ExtensionOf(Manifest("a"))); },
              Raises<ExtensionRegistryException>("An extension with ID 'a' already exists"));
  // The listener reads the id from the extension it is given, so the registry must keep that
  // object alive until its listeners have been told.
  registry->RemoveExtension(Str("a"));
  EXPECT_THAT([&] { registry->RemoveExtension(Str("a")); },
              Raises<ExtensionRegistryException>("No extension with ID 'a' exists"));
  registry->RemoveListener(listener);
  registry->AddExtension(ExtensionOf(Manifest("b")));

  // The refused second add and second remove leave no notice, and "+b" is absent because the
  // listener was gone by then.
  EXPECT_THAT(listener->notices, ElementsAre("+a", "+a", "-a", "-a"));
}

}  // namespace
}  // namespace tovi::extension
