/*
 * Follows extensions from a manifest through the registry to the extension handler, then checks
 * both ends: what the fake host was given and what record the application services keep.
 * Extensions reach the handler in two ways. Those installed before Start are found by the scan and
 * only recorded, while those added to the registry afterwards are also registered with the host.
 */
#include "extension/extension_handler.h"

#include "extension/extension_fixture.h"

namespace tovi::vantrell::application {
namespace {

using namespace test;
using namespace testing;

class ExtensionHandler : public ExtensionFixture {
 protected:
  // Bundles have to be installed before this call to be scanned. The registry is registered ahead
  // of the handler.
  IExtensionRegistry* Start() {
    IExtensionRegistry* registry = Scan();
    Register(CreateExtensionHandler());
    return registry;
  }

  // Null when there is no such record, so a caller that dereferences the result relies on the
  // extension having been accepted.
  const ExtensionRecord* Record(const char* id) { return Get<IAppServices>()->FindExtension(id); }
};

TEST_F(ExtensionHandler, HandsTheHostEveryValueInItsField) {
  Manifest manifest("a");
  manifest.BundleId("bundle").ExtensionVersion("2.1.3.rc").Type("Dashboard").AutoVisible("false").Menu("Menü");
  manifest.Size(400, 300).Geometry("MinSize", "1", "2").Geometry("MaxSize", "800", "600");
  // The first data block stands before ForHost and the second after it; they arrive as
  // extensionData0 and extensionData1.
  manifest.ScriptPath("./a.jsx", "engine").Parameter("--a").ExtensionData("0").ForHost(kHostName).ExtensionData("1");
  for (const std::string icon : {"Normal", "Disabled", "RollOver", "DarkNormal", "DarkRollOver"})
    manifest.Icon(icon, "./" + icon);
  Start()->AddExtension(ExtensionOf(manifest));

  const std::string in = m_bundle + "\\";
  // The host gets full paths below the bundle folder, a version without its "rc" part, and the
  // icons in an order of its own: RollOver comes before Disabled, unlike in the manifest above.
  EXPECT_THAT(
      m_host.extensions.at("a"),
      FieldsAre("Trusted", VantrellExtensionPlayerType_Html, VantrellWindowType_Dashboard, false, "Menü", "a", "bundle",
                "2.1.3", m_bundle, in + "index.html", "0,0 400x300", "0,0 1x2", "0,0 800x600",
                ElementsAre(in + "Normal", in + "RollOver", in + "Disabled", in + "DarkNormal", in + "DarkRollOver")));
  const ExtensionRecord& record = *Record("a");
  EXPECT_EQ(std::tie(record.name, record.type, record.scriptPath, record.scriptEngineId),
            std::tuple("Menü", "Dashboard", in + "a.jsx", "engine"));
  EXPECT_EQ(record.extensionData0 + record.extensionData1,
            "<ExtensionData>0</ExtensionData><ExtensionData>1</ExtensionData>");
  EXPECT_THAT(Texts(record.parameters), ElementsAre("--a"));
  // The menu text went to the host with the registration, so the record of an extension added
  // after the start has no menu entries.
  EXPECT_THAT(record.menuEntries, IsEmpty());
}

TEST_F(ExtensionHandler, HandsOverEmptyTextsAndNoBlocksForWhatIsAbsent) {
  Start()->AddExtension(ExtensionOf(Manifest("a")));
  EXPECT_THAT(m_host.extensions.at("a"), FieldsAre(_, _, VantrellWindowType_Panel, true, "", "a", "a", "(null)", _, _,
                                                   "(null)", "(null)", "(null)", testing::Each("")));
  // Without a menu the host is given an empty text, but the record takes the id as its name.
  EXPECT_EQ(Record("a")->name, "a");
}

TEST_F(ExtensionHandler, TellsPagesFromMoviesByTheEndOfTheMainPath) {
  // Only the end of the path counts, in upper or lower case: "a.HTML" is a page, while
  // "a.html.txt" is not.
  const std::pair<const char*, bool> cases[] = {
      {"./a.HTML", true}, {"./a.htm", true}, {"./a.bvk", false}, {"./a.html.txt", false}};
  // The path doubles as the extension id, so that Record(path) finds it below.
  for (const auto& [path, isPage] : cases) m_host.Install(Manifest(path).MainPath(path));
  Start();
  for (const auto& [path, isPage] : cases)
    EXPECT_EQ(Record(path)->extensionData.inPlayerType,
              isPage ? VantrellExtensionPlayerType_Html : VantrellExtensionPlayerType_Bvk);
}

TEST_F(ExtensionHandler, NumbersTheMenusOfScannedExtensionsWithoutCallingTheHost) {
  m_host.Install(Manifest("a").Menu("A").Extension("hidden").Extension("b").Menu("B", "Window"));
  Start();

  EXPECT_THAT(m_host.extensions, IsEmpty());
  EXPECT_THAT(Record("hidden")->menuEntries, IsEmpty());
  const MenuEntry &a = Record("a")->menuEntries.at(0), &b = Record("b")->menuEntries.at(0);
  // The numbers run across extensions, and "hidden", which has no menu, uses none up. Which of the
  // two menus comes first is left open.
  EXPECT_THAT((std::vector<std::string>{a.item->menuId, b.item->menuId}), UnorderedElementsAre("1", "2"));
  EXPECT_THAT((std::vector<std::string>{b.placement, b.item->nameUtf8, b.item->extensionId}),
              ElementsAre("Window", "B", "b"));
  // A menu without a placement is grouped under the empty text.
  EXPECT_THAT(Get<IAppServices>()->GetMenuItems(),
              UnorderedElementsAre(Field(&MenuGroup::placement, ""), Field(&MenuGroup::placement, "Window")));
}

TEST_F(ExtensionHandler, TakesARemovedExtensionAwayFromTheHost) {
  IExtensionRegistry* registry = Start();
  registry->AddExtension(ExtensionOf(Manifest("a")));
  registry->AddExtension(ExtensionOf(Manifest("b")));
  registry->RemoveExtension(Str("a"));

  EXPECT_THAT(m_host.extensions, ElementsAre(Key("b")));
  EXPECT_EQ(Record("a"), nullptr);
}

TEST_F(ExtensionHandler, KeepsNoRecordOfAnExtensionThatTheHostRefuses) {
  m_host.RegisterExtension = [](auto...) { return VantrellErrorCode_extensionRegistrationFailed; };
  // Fails the test if the handler tries to undo a registration that the host never accepted.
  m_host.UnregisterExtension = [](const char* id) {
    ADD_FAILURE() << id << " was never registered";
    return VantrellErrorCode_success;
  };
  IExtensionRegistry* registry = Start();
  registry->AddExtension(ExtensionOf(Manifest("a")));

  EXPECT_EQ(Record("a"), nullptr);
  EXPECT_THAT(m_log.Lines(), Contains("ERROR Registering of extension 'a' failed. Cleaning up state!"));
  // With no record left, removing the extension from the registry must not reach the host either.
  registry->RemoveExtension(Str("a"));
}

}  // namespace
}  // namespace tovi::vantrell::application
