#include <gmock/gmock.h>

#include "support/test_host.h"

namespace test {
namespace {

using namespace testing;

TEST(Registration, TheHostGetsExactlyTheGoodExtensionsAndSortedMenus) {
  TestHost host;
  host.data.locale = "de_DE";
  host.Install(Manifest("v2").Version("2.0").MainPath("./a.bvk").Menu("Two"));
  host.Install(Manifest("v3").Version("3.0").MainPath("./a.bvk").Menu("Three", "Tools"));
  host.Install(Manifest("v4").Version("4.0").Menu("Four"), "common/Corlo/ZAV/extensions/v4");
  host.Install(Manifest("v5").Version("5.0").Menu("Five", "Tools"), "appdata/Corlo/ZAV/extensions/v5");
  host.Install(Manifest("v6").Menu("Six").Extension("v6.hidden").Type("Custom"), "extensions/\u00fcber \u65e5\u672c");
  host.Install(Manifest("localised")
                   .Menu("%title")
                   .File("locale/messages.properties", "title=Zoom")
                   .File("locale/de_DE/messages.properties", "title=Ansicht"));

  host.Install(Manifest("upgraded").BundleVersion("1.9.0").Menu("Old"));
  host.Install(Manifest("upgraded").BundleVersion("1.10.0").Menu("New"));
  host.Install(Manifest("twin").BundleId("first").Menu("Twin"));
  host.Install(Manifest("twin").BundleId("second").Menu("Twin"));

  host.Install(Manifest("otherHost").Host("OTHER").Menu("X"));
  host.Install(Manifest("olderHost").Host(kHostName, "[1.0,16.0]").Menu("X"));
  host.Install(Manifest("otherLocale").Locale("fr_FR").Menu("X"));
  host.Install(Manifest("newerRuntime").Runtime("7.0").Menu("X"));

  host.Install(Manifest("newerManifest").Version("7.0").Menu("X"));
  host.Install(Manifest("malformed").Menu("<"));
  host.Install(Manifest("escaping").MainPath("./..\\x.html").Menu("X").Extension("innocent"));
  host.folder.Write("extensions/empty/tovi/manifest.xml", "");
  host.folder.Write("extensions/binary/tovi/manifest.xml", std::string("\xff\0\xfe\x80", 4));
  host.folder.MakeFolder("extensions/folder/tovi/manifest.xml");
  host.folder.Write("extensions/stray.txt", "");

  ASSERT_EQ(host.Setup(), 0);

  EXPECT_THAT(host.RegisterExtension.calls,
              UnorderedElementsAre("v2, Trusted", "v3, Trusted", "v4, Trusted", "v5, Trusted", "v6, Trusted",
                                   "v6.hidden, Trusted", "localised, Trusted", "upgraded, Trusted", "twin, Trusted",
                                   "innocent, Trusted"));
  EXPECT_EQ(host.extensions["v2"].playerType, VantrellExtensionPlayerType_Bvk);
  EXPECT_EQ(host.extensions["v6"].mainPath, host.folder.Path("extensions/\u00fcber \u65e5\u672c/index.html"));
  EXPECT_THAT(host.SetMenu.calls, UnorderedElementsAre("(null), (null)", "(null), Tools"));
  EXPECT_THAT(NamesOf(host.menus[""]), ElementsAre("Ansicht", "Four", "New", "Six", "Twin", "Two"));
  EXPECT_THAT(host.menus["Tools"], ElementsAre(FieldsAre(_, "Five", "v5", true, false, IsEmpty()),
                                               FieldsAre(_, "Three", "v3", true, false, IsEmpty())));
}

TEST(Registration, ARecordCarriesWhatItsManifestDeclares) {
  TestHost host;
  const std::string full = host.Install(Manifest("full")
                                            .BundleId("bundle")
                                            .ExtensionVersion("2.1.3.beta")
                                            .Type("Modeless")
                                            .AutoVisible("false")
                                            .Menu("Full")
                                            .Size(400, 300)
                                            .Geometry("MinSize", "40", "30")
                                            .Geometry("MaxSize", "800", "600")
                                            .Icon("Normal", "./n.png")
                                            .Icon("Disabled", "./d.png")
                                            .Icon("RollOver", "./r.png")
                                            .Icon("DarkNormal", "./dn.png")
                                            .Icon("DarkRollOver", "./dr.png"));
  const std::string bare = host.Install(Manifest("bare"));

  ASSERT_EQ(host.Setup(), 0);

  EXPECT_THAT(host.extensions["full"],
              FieldsAre("Trusted", VantrellExtensionPlayerType_Html, VantrellWindowType_Modeless, false, "Full", "full",
                        "bundle", "2.1.3", full, full + "\\index.html", "0,0 400x300", "0,0 40x30", "0,0 800x600",
                        ElementsAre(full + "\\n.png", full + "\\r.png", full + "\\d.png", full + "\\dn.png",
                                    full + "\\dr.png")));
  EXPECT_THAT(host.extensions["bare"],
              FieldsAre("Trusted", VantrellExtensionPlayerType_Html, VantrellWindowType_Panel, true, "", "bare", "bare",
                        "(null)", bare, bare + "\\index.html", "(null)", "(null)", "(null)", Each("")));
}

TEST(Registration, AnExtensionThatTheHostRefusesOrCannotShowIsForgotten) {
  TestHost host;
  host.capabilities.DISABLE_DERVANE_EXTENSIONS = true;
  host.Install(Manifest("movie").MainPath("./a.bvk").Menu("Movie", "Movies"));
  for (const char* id : {"a", "b", "c", "d"}) host.Install(Manifest(id).Menu(id));
  std::string accepted;
  host.RegisterExtension = [&](const char* id, auto...) {
    if (host.RegisterExtension.calls.size() != 3) return 20;
    accepted = id;
    return 0;
  };

  ASSERT_EQ(host.Setup(), 0);

  EXPECT_THAT(host.RegisterExtension.calls,
              UnorderedElementsAre("a, Trusted", "b, Trusted", "c, Trusted", "d, Trusted"));
  EXPECT_THAT(host.menus, ElementsAre(Pair("", ElementsAre(Field(&HostMenuItem::extensionId, accepted)))));
  EXPECT_EQ(VantrellMenuCall("movie", "1"), VantrellErrorCode_extensionNotFound);
  EXPECT_EQ(VantrellMenuCall(accepted.c_str(), "1"), VantrellErrorCode_extensionNotLoaded);
  EXPECT_THAT(host.Log(), HasSubstr("Service: movie not registered properly."));
}

TEST(Registration, AMessagesFileWithLatin1BytesLosesNoKeyAndKeepsItsUtf8) {
  TestHost host;
  host.Install(
      Manifest("latin")
          .Menu("%first")
          .Extension("latin.second")
          .Menu("%second")
          .Extension("latin.third")
          .Menu("%third")
          .File("locale/messages.properties", "first=Caf\xE9\nsecond=\xE6\x97\xA5\xE6\x9C\xAC\nthird=x\x80y\n"));

  ASSERT_EQ(host.Setup(), 0);

  EXPECT_THAT(NamesOf(host.menus[""]), UnorderedElementsAre("Café", "日本", "x€y"));
}

TEST(Registration, ALoneSurrogateReachesTheHostAsAReplacementCharacter) {
  TestHost host;
  host.Install(Manifest("lone")
                   .Menu("%high")
                   .Extension("lone.low")
                   .Menu("%low")
                   .File("locale/messages.properties", "high=a\\uD800z\nlow=b\\uDEAAz\n"));

  ASSERT_EQ(host.Setup(), 0);

  EXPECT_THAT(NamesOf(host.menus[""]), ElementsAre("a\uFFFDz", "b\uFFFDz"));
}

}  // namespace
}  // namespace test
