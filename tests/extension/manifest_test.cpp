/*
 * Tests how a manifest file becomes an IExtensionManifest with its extensions, and what is left
 * when parts of it are wrong. A test describes the XML with the chained Manifest builder, or hands
 * its own text to Load as the second argument, and then looks at the loaded object and the log.
 * Three outcomes are kept apart: one extension is dropped while its siblings stay, the manifest
 * does not suit this host, or a broken declaration costs the manifest as a whole. Changes to
 * m_host.data have to come before the load that is to see them.
 */
#include "extension/manifest.h"

#include "extension/extension_fixture.h"
#include "extension/file_limits.h"
#include "foundation/io/path.h"

namespace tovi::extension {
namespace {

using namespace test;
using namespace testing;
using enum IExtension::IconType;
using enum IExtension::ExtensionDataType;

// Replaces the first occurrence alone. A target that is not in the text makes find return npos,
// and replace then throws std::out_of_range, so a test cannot go on with unchanged XML by mistake.
std::string Replaced(std::string text, const std::string& target, const std::string& replacement) {
  return text.replace(text.find(target), target.size(), replacement);
}

// Gives "300x200", or "none" for null, so that a size that was not read shows up as a plain
// mismatch instead of a crash.
std::string SizeText(const IExtension::ISize* size) {
  return size ? Text(size->GetWidth()) + "x" + Text(size->GetHeight()) : "none";
}

class Manifests : public ExtensionFixture {
 protected:
  // The lines that `action` logs.
  std::vector<std::string> LogOf(const auto& action) {
    // Runs before the capture starts, so that nothing this call logs ends up among the lines of
    // the action.
    Services();
    const CapturedLog log;
    action();
    return log.Lines();
  }

  // The extension must go, for that reason, and a sibling must stay.
  void ExpectDropped(Manifest manifest, const std::string& reason) {
    // The manifest is taken by value because the sibling is added to it here. The sibling has to
    // be the sole survivor, which shows that the fault stayed within one extension.
    manifest.Extension("sibling");
    const auto lines = LogOf([&] { EXPECT_THAT(IdsOf(Load(manifest)->GetExtensions()), ElementsAre("sibling")); });
    // Each matcher needs a line of its own, but further lines and any order are fine. The reason
    // must be a whole line, while the closing message is matched by its end alone.
    EXPECT_THAT(lines, IsSupersetOf<Matcher<std::string>>({"DEBUG " + reason, EndsWith("because it is incomplete")}));
  }
};

TEST_F(Manifests, GiveEveryDeclaredValue) {
  // Several values are written in a form that differs from the one expected below. Sizes may carry
  // a unit or a leading space ("300px" gives 300, " 200" gives 200), a minimum height of 0 is a
  // legal value, and the same start event given twice is kept twice.
  const IExtension* extension = ExtensionOf(Manifest("the.id")
                                                .BundleId("the.bundle")
                                                .BundleVersion("1.2")
                                                .Runtime("[5,7)")
                                                .ExtensionVersion("3.4.5.rc")
                                                .MainPath("./ü/index.html")
                                                .ScriptPath("./host.jsx", "engine")
                                                .Parameter("--a")
                                                .Parameter("--b")
                                                .AutoVisible("false")
                                                .StartOn("one")
                                                .StartOn("one")
                                                .Type("Modeless")
                                                .Menu("<![CDATA[A & B]]>", "Window")
                                                .Geometry("Size", "300px", " 200")
                                                .Geometry("MaxSize", "3000", "2000")
                                                .Geometry("MinSize", "30", "0")
                                                .ExtensionData("<a b='c'/>"));

  EXPECT_EQ(Text(extension->GetBasePath()), m_bundle);
  EXPECT_EQ(Text(extension->GetExtensionBundleId()), "the.bundle");
  // Versions are filled up to three parts, so "1.2" reads back as "1.2.0", and the runtime range
  // "[5,7)" below as "[5.0.0,7.0.0)".
  EXPECT_EQ(Text(extension->GetExtensionBundleVersion()), "1.2.0");
  EXPECT_EQ(Text(extension->GetId()), "the.id");
  EXPECT_EQ(Text(extension->GetVersion()), "3.4.5.rc");
  // The leading "./" is replaced by the bundle's folder, and forward slashes come back as
  // backslashes.
  EXPECT_EQ(Text(extension->GetMainPath()), m_bundle + "\\ü\\index.html");
  EXPECT_EQ(Text(extension->GetScriptPath()), m_bundle + "\\host.jsx");
  EXPECT_EQ(Text(extension->GetScriptEngineId()), "engine");
  EXPECT_THAT(Texts(extension->GetCEFCommandLine()), ElementsAre("--a", "--b"));
  EXPECT_FALSE(extension->GetAutoVisible()->BoolValue());
  EXPECT_THAT(Texts(extension->GetStartOnEvents()), ElementsAre("one", "one"));
  EXPECT_EQ(Text(extension->GetType()), "Modeless");
  EXPECT_EQ(Text(extension->GetMenu()), "A & B");
  EXPECT_EQ(Text(extension->GetMenuPlacement()), "Window");
  EXPECT_EQ(SizeText(extension->GetSize()), "300x200");
  EXPECT_EQ(SizeText(extension->GetMaxSize()), "3000x2000");
  EXPECT_EQ(SizeText(extension->GetMinSize()), "30x0");
  // The data is returned as serialized XML inside its ExtensionData element, hence the double
  // quotes where the source had single ones.
  EXPECT_EQ(Text(extension->GetExtensionData(kDefault)), "<ExtensionData><a b=\"c\"/></ExtensionData>");
  EXPECT_EQ(Text(Cast<IExtension::IRuntime>(extension->GetRequiredRuntimeList()->ObjectAt(0))->GetVersion()),
            "[5.0.0,7.0.0)");
}

TEST_F(Manifests, FillInDefaultsOnlyForWhatIsAbsent) {
  const IExtension* extension = ExtensionOf(Manifest("a"));
  // The default engine id is the extension's id followed by "_Engine_Id".
  EXPECT_EQ(Text(extension->GetScriptEngineId()), "a_Engine_Id");
  EXPECT_TRUE(extension->GetAutoVisible()->BoolValue());
  // The two absent lists differ: start events come back as an empty list, the command line as
  // null.
  EXPECT_THAT(Texts(extension->GetStartOnEvents()), IsEmpty());
  EXPECT_EQ(extension->GetCEFCommandLine(), nullptr);
  // An engine id that is declared but empty is a value of its own and does not get the default.
  EXPECT_EQ(Text(ExtensionOf(Manifest().ScriptPath("./a.jsx", ""))->GetScriptEngineId()), "");
}

TEST_F(Manifests, LetThisHostOverrideSingleValuesAndWholeLists) {
  Manifest manifest;
  // These calls come before any ForHost, so they describe the general DispatchInfo, which supplies
  // what this host's own element leaves out.
  manifest.Menu("Default").StartOn("a").StartOn("b").Parameter("--kept").Size(1, 2).ExtensionData("for all");
  manifest.ForHost("OTHER").Menu("Foreign");
  manifest.ForHost(kHostName).Type("ModalDialog").StartOn("c").ExtensionData("for this host");
  const IExtension* extension = ExtensionOf(manifest);

  EXPECT_EQ(Text(extension->GetType()), "ModalDialog");
  // The host's list takes the place of the general one and is not appended to it: "a" and "b" are
  // gone. The parameters, which the host's element does not mention, come through whole.
  EXPECT_THAT(Texts(extension->GetStartOnEvents()), ElementsAre("c"));
  EXPECT_EQ(Text(extension->GetMenu()), "Default");
  EXPECT_THAT(Texts(extension->GetCEFCommandLine()), ElementsAre("--kept"));
  EXPECT_EQ(SizeText(extension->GetSize()), "1x2");
  // Extension data is the exception to overriding, since both texts stay available: the general
  // one under kDefault, the host's under kSpecial.
  EXPECT_EQ(Text(extension->GetExtensionData(kDefault)), "<ExtensionData>for all</ExtensionData>");
  EXPECT_EQ(Text(extension->GetExtensionData(kSpecial)), "<ExtensionData>for this host</ExtensionData>");
}

TEST_F(Manifests, ReadADispatchInfoForThisHostAloneButNoneForAnother) {
  const auto onlyFor = [&](const std::string& host) {
    // The builder's DispatchInfo has no Host attribute, so adding one leaves the extension without
    // a general element to fall back on.
    const std::string xml = Replaced(Manifest("a").Xml(), "<DispatchInfo>", "<DispatchInfo Host='" + host + "'>");
    return IdsOf(Load(Manifest(), xml)->GetExtensions());
  };
  EXPECT_THAT(onlyFor(kHostName), ElementsAre("a"));
  // With neither a general element nor one for this host, the extension is dropped.
  EXPECT_THAT(onlyFor("OTHER"), IsEmpty());
}

// An id may be listed and given DispatchInfo elements more than once: what counts is the first of each kind, in the
// order of the file, and every entry of the id gets it.
TEST_F(Manifests, GiveEveryEntryOfAnIdTheFirstDispatchInfoOfEachKind) {
  Manifest manifest("a");
  manifest.Menu("First").ForHost("OTHER").Menu("Foreign").Type("Modeless");
  // The second entry of the id brings the first DispatchInfo for this host, which therefore also
  // applies to the entry above it.
  manifest.Extension("a").Menu("Second").ForHost(kHostName).Menu("For this host").ExtensionData("<mine/>");
  manifest.ForHost(kHostName).Type("ModalDialog");
  const IVCList* extensions = Load(manifest)->GetExtensions();

  ASSERT_THAT(IdsOf(extensions), ElementsAre("a", "a"));
  for (const IExtension* extension : Each<IExtension>(extensions)) {
    EXPECT_EQ(Text(extension->GetMenu()), "For this host");
    // Neither the foreign host's "Modeless" nor the "ModalDialog" of this host's second element
    // may show up here. A second element is not used to fill gaps in the first.
    EXPECT_EQ(Text(extension->GetType()), "Panel");
    // No general element carries extension data, and the host's data must not be passed off as the
    // default.
    EXPECT_EQ(extension->GetExtensionData(kDefault), nullptr);
    EXPECT_EQ(Text(extension->GetExtensionData(kSpecial)), "<ExtensionData><mine/></ExtensionData>");
  }
}

// What a version does not know is ignored without harm to the extension. Dark icons count from
// 3.0, parameters from 5.0 and ScreenPercentage from 6.0.
TEST_F(Manifests, ReadOnlyWhatTheirVersionKnows) {
  const struct {
    const char* version;
    bool darkIcons, parameters, screenPercentage;
  } cases[] = {{"2.0", false, false, false},
               {"3.0", true, false, false},
               {"4.0", true, false, false},
               {"5.0", true, true, false},
               {"6.0", true, true, true}};
  for (const auto& [version, darkIcons, parameters, screenPercentage] : cases) {
    SCOPED_TRACE(version);
    Manifest manifest;
    manifest.Version(version).Parameter("--a").Geometry("ScreenPercentage", "50", "50");
    // Two icons of one type test that the first is taken, whatever the version.
    manifest.Icon("Normal", "./first.png").Icon("Normal", "./second.png").Icon("DarkRollOver", "./dark.png");
    const IExtension* extension = ExtensionOf(manifest);
    EXPECT_EQ(Text(extension->GetIconPath(kNormal)), m_bundle + "\\first.png");
    EXPECT_EQ(extension->GetIconPath(kDarkRollOver) != nullptr, darkIcons);
    EXPECT_EQ(extension->GetCEFCommandLine() != nullptr, parameters);
    // No plain size is declared, so a size can come from ScreenPercentage alone, and null means
    // that it was not read.
    EXPECT_EQ(extension->GetSize() != nullptr, screenPercentage);
  }
}

TEST_F(Manifests, LookForTheMainPathInTheElementOfTheirVersion) {
  for (const auto& [writtenFor, readAs, message] : {std::tuple("4.0", "3.0", "DEBUG Missing BVKPath detected"),
                                                    std::tuple("3.0", "4.0", "DEBUG Missing MainPath detected")}) {
    // The builder writes the path element that suits writtenFor, and the text is then relabelled.
    // This relies on the manifest's own version being the first place where that number occurs. Up
    // to 3.0 the path is sought as BVKPath, from 4.0 on as MainPath, so either mismatch finds
    // none.
    const std::string xml = Replaced(Manifest().Version(writtenFor).Xml(), writtenFor, readAs);
    EXPECT_THAT(LogOf([&] { EXPECT_TRUE(Load(Manifest(), xml)->GetExtensions()->IsEmpty()); }), Contains(message));
  }
}

TEST_F(Manifests, AcceptTheWindowTypesOfTheirVersion) {
  // From 5.0 on the accepted types also depend on the main path: "Custom" is refused for a .bvk
  // file, and the "./a.BVK" row shows that the case of the file's ending does not matter.
  const std::tuple<const char*, const char*, std::vector<std::string>> cases[] = {
      {"2.0", "./a.bvk", {"Panel", "ModalDialog", "Modeless", "Tooltip", "Custom"}},
      {"3.0", "./a.bvk", {"Panel", "ModalDialog", "Modeless", "Tooltip", "Custom"}},
      {"4.0", "./a.html", {"Panel", "ModalDialog", "Modeless"}},
      {"5.0", "./a.html", {"Panel", "ModalDialog", "Modeless", "Custom"}},
      {"5.0", "./a.BVK", {"Panel", "ModalDialog", "Modeless"}},
      {"6.0", "./a.html", {"Panel", "ModalDialog", "Modeless", "Custom", "Embedded", "Dashboard"}},
      {"6.0", "./a.bvk", {"Panel", "ModalDialog", "Modeless", "Embedded", "Dashboard"}},
  };
  for (const auto& [version, mainPath, accepted] : cases) {
    Manifest manifest("panel");
    // The lower-case type belongs to an extension whose id is in no accepted list, so the
    // comparison below also proves that type names are case-sensitive.
    manifest.Version(version).Type("panel");
    // Each extension has its type as its id, so the ids that survive are the accepted types, in
    // the order of declaration.
    for (const char* type : {"Panel", "ModalDialog", "Modeless", "Tooltip", "Custom", "Embedded", "Dashboard"})
      manifest.Extension(type).Type(type).MainPath(mainPath);
    EXPECT_EQ(IdsOf(Load(manifest)->GetExtensions()), accepted) << version << " " << mainPath;
  }
}

TEST_F(Manifests, DropOnlyTheExtensionThatIsIncomplete) {
  // An id with a quote must find no DispatchInfo rather than upset the lookup. Put unescaped
  // between the quotes of an XPath condition, the second id would read @Id='x' or @Id='sibling'
  // and pick up the sibling's element. An empty path or type counts as missing, and an empty
  // MinWidth as not declared, which is why the complaint there is about the pair. Only the
  // lower-case "false" is a boolean, so "False" is refused.
  const std::pair<Manifest, const char*> cases[] = {
      {Manifest("it's"), "Missing DispatchInfo detected"},
      {Manifest("x' or @Id='sibling"), "Missing DispatchInfo detected"},
      {Manifest().MainPath(""), "Missing MainPath detected"},
      {Manifest().Type(""), "Missing UI type detected"},
      {Manifest().Version("2.0").MainPath("a.bvk"), "BVKPath is not properly defined (a.bvk)"},
      {Manifest().ScriptPath("./../a.jsx"), "ScriptPath is not properly defined (./../a.jsx)"},
      {Manifest().Icon("DarkNormal", "a.png"), "IconPath (DarkNormal) is not properly defined (a.png)"},
      {Manifest().Size(-1, -2), "Width is not properly defined (-1)"},
      {Manifest().Geometry("MaxSize", "1", "px"), "MaxHeight is not properly defined (px)"},
      {Manifest().Geometry("MinSize", "", "1"), "MinHeight and MinWidth must be declared both or not at all"},
      {Manifest().Type("Tooltip"), "Type is not properly defined (Tooltip)"},
      {Manifest().AutoVisible("False"), "Visble is not properly defined (False)"},
  };
  for (const auto& [manifest, reason] : cases) ExpectDropped(manifest, reason);
}

// A path has to begin with "./" and must not climb above the bundle at any point, with either kind
// of slash. "./a/../../x.html" enters a, returns to the bundle and then leaves it. Drive letters
// are refused after the "./" too, as is a second slash right behind it. "./..a/x.html" is refused
// as well, although "..a" could be the name of a folder.
TEST_F(Manifests, DropAnExtensionWhosePathLeavesTheBundle) {
  for (const std::string path : {"x.html", "/x.html", "./../x.html", "./a/../../x.html", "./..\\x.html",
                                 "./a\\..\\..\\x.html", ".//x.html", "./\\x.html", "./C:/x.html", "./C:x.html",
                                 "./\\\\server\\share\\x.html", ".///server/share/x.html", "./..a/x.html"})
    ExpectDropped(Manifest().MainPath(path), "MainPath is not properly defined (" + path + ")");
  // The check applies to the localized text: "%path" itself is not judged, but what the properties
  // file puts in its place, and that is also what the log shows.
  ExpectDropped(Manifest().MainPath("%path").File("locale/messages.properties", "path=./../x.html"),
                "MainPath is not properly defined (./../x.html)");
}

TEST_F(Manifests, DropAnExtensionWhosePathNamesADeviceOrWhatWindowsWouldRespell) {
  // Windows reserves names such as NUL, COM1 and LPT9 in any case, with any ending and in any
  // folder of the path, and ignores a space before the ending. It also strips a dot or space from
  // the end of a name, so the file opened would not be the one declared. The rules are the same
  // for main path, script path and icons.
  for (const std::string path : {"./NUL.html", "./COM1.html", "./con", "./AUX/x.html", "./a/lpt9.txt.x", "./Nul .js",
                                 "./index.html.", "./index.html ", "./a?.html"}) {
    ExpectDropped(Manifest().MainPath(path), "MainPath is not properly defined (" + path + ")");
    ExpectDropped(Manifest().ScriptPath(path), "ScriptPath is not properly defined (" + path + ")");
    ExpectDropped(Manifest().Icon("RollOver", path), "IconPath (RollOver) is not properly defined (" + path + ")");
  }
  // Near misses have to stay usable: a longer word, a two-digit port number, an added underscore,
  // or "com" without a digit.
  for (const char* path : {"./CONSOLE.html", "./COM10.html", "./nul_.html", "./com.html", "./.x"}) {
    const IVCString* mainPath = ExtensionOf(Manifest().MainPath(path))->GetMainPath();
    // Adding 2 skips the leading "./", which is not part of the resolved path.
    EXPECT_EQ(Text(mainPath), m_bundle + "\\" + (path + 2)) << path;
  }
}

TEST_F(Manifests, DropOnlyTheExtensionWhosePathIsTooLongForWindows) {
  // The file name alone has 255 characters. With a separator that makes 256, so a bundle folder of
  // more than three characters goes past MAX_PATH, which is 260 including the closing null.
  const std::string path = "./" + std::string(250, 'p') + ".html";
  // The loop takes copies because the sibling is added to each manifest below. The failure is
  // logged as an INFO line with the extension's id, not as an incomplete declaration, so
  // ExpectDropped does not fit here.
  for (Manifest manifest : {Manifest("long").MainPath(path), Manifest("long").Icon("DarkNormal", path),
                            Manifest("long").ScriptPath(path)}) {
    const auto lines = LogOf(
        [&] { EXPECT_THAT(IdsOf(Load(manifest.Extension("sibling"))->GetExtensions()), ElementsAre("sibling")); });
    EXPECT_THAT(lines, Contains(StartsWith("INFO Extension with id 'long' couldn't be created (")));
  }
}

TEST_F(Manifests, ResolveAPathThatWandersInsideTheBundle) {
  // Climbing is fine as long as it ends no higher than the bundle. In "./a/b\\..\\..\\x.html" two
  // steps down are undone by two steps up. A doubled slash is accepted further inside the path,
  // and ".a" is an ordinary folder name.
  for (const char* path : {"./x.html", "././a//../x.html", "./.a\\../x.html", "./a/b\\..\\..\\x.html"}) {
    const IVCString* mainPath = ExtensionOf(Manifest().MainPath(path))->GetMainPath();
    // The dot segments are resolved here, so the test does not demand that GetMainPath has already
    // done so.
    EXPECT_EQ(Text(VCPath::GetFullPath(mainPath)), m_bundle + "\\x.html") << path;
  }
}

TEST_F(Manifests, AreValidOnlyForTheirHostLocaleAndRuntime) {
  // The name holds both kinds of quote and the locale a single one, so neither can be pasted
  // unescaped into a quoted expression. The user interface locale differs from the locale to show
  // which of the two decides.
  m_host.data.appName = "Bob's \"App\"";
  m_host.data.appVersion = "16.1";
  m_host.data.locale = "de'DE";
  m_host.data.userInterfaceLocale = "fr_FR";
  // The XML form of the same name, with its double quotes escaped for use in an attribute.
  const std::string name = "Bob's &quot;App&quot;";
  // A plain "9" is a lower bound, so host version 16.1 satisfies it. A manifest without a locale
  // is not restricted to one.
  for (const Manifest& manifest : {Manifest().Host(name, "[16,17)"), Manifest().Host(name, "9").Locale("de'DE")})
    EXPECT_TRUE(Load(manifest)->IsValid());

  // The range "[15,16.1)" stops just short of the host's 16.1. "fr_FR" is merely the user
  // interface locale, and "all" is no wildcard but compared like any other name.
  const std::pair<Manifest, std::string> refused[] = {
      {Manifest(), "host"},
      {Manifest().Host(name, "[15,16.1)"), "host"},
      {Manifest().Host(name).Locale("fr_FR"), "locale"},
      {Manifest().Host(name).Locale("all"), "locale"},
      {Manifest().Host(name).Runtime("6.1"), "TOVI runtime"},
  };
  for (const auto& [declaration, reason] : refused) {
    const IExtensionManifest* manifest = Load(declaration);
    EXPECT_EQ(m_log.Lines().back(),
              "INFO ExtensionManifest is not valid for this " + reason + " (" + ManifestPath() + ")");
    EXPECT_FALSE(manifest->IsValid());
    EXPECT_TRUE(manifest->GetExtensions()->IsEmpty());
    // The bundle's own data remains readable although the manifest is refused and lists no
    // extensions.
    EXPECT_EQ(Text(manifest->GetExtensionBundleVersion()), "1.0.0");
  }
}

// Unlike an incomplete extension, a malformed version or a missing required attribute is raised as
// an illegal argument and leaves nothing of the manifest.
TEST_F(Manifests, AreLostWholeWhenADeclarationIsBroken) {
  const std::string xml = Manifest().Xml();
  // Versions are compared as written, so "6.0 " with its space is unsupported. The bundle version
  // "1." is reported although the host does not match either, so a mismatch does not hide it. One
  // bad version in the second extension is enough to lose the first as well. The runtime name is
  // case-sensitive and may occur once.
  const std::pair<std::string, const char*> cases[] = {
      {Manifest().Version("6.0 ").Xml(), "Unsupported Manifest version '6.0 ' in '"},
      {"<Other Version='6.0'/>", "Unsupported Manifest version '' in '"},
      {Replaced(xml, "ExtensionBundleId", "X"), "' does not contain an ExtensionBundleId"},
      {Replaced(xml, "ExtensionBundleVersion", "X"), "' does not contain an ExtensionBundleVersion"},
      {Manifest().Host("OTHER").BundleVersion("1.").Xml(), "Invalid version declaration '1.'"},
      {Manifest().Host(kHostName, "[1,").Xml(), "Invalid ranged version declaration '[1,'"},
      {Manifest().Extension("second").ExtensionVersion("v").Xml(), "Wrong symbol 'v' in version"},
      {Replaced(xml, "Name=\"TOVI\"", ""), "The Name attribute of the RequiredRuntime element is missing"},
      {Replaced(xml, "Version=\"2.0\"", ""), "The Version attribute of the RequiredRuntime element is missing"},
      {Replaced(xml, "TOVI", "tovi"), "Illegal value for Name attribute of RequiredRuntime element: tovi"},
      {Replaced(xml, "<RequiredRuntime ", "<RequiredRuntime Name='TOVI' Version='1'/><RequiredRuntime "),
       "Found multiple RequiredRuntime elements with same Name: TOVI"},
  };
  for (const auto& [text, message] : cases) {
    IExtensionManifest* manifest = Load(Manifest(), text);
    EXPECT_THAT(m_log.Lines().back(),
                AllOf(StartsWith("ERROR An illegal argument occurred while creating the ExtensionManifest: "),
                      HasSubstr(message)));
    // The type tells a manifest that could not be built from one that was built but does not suit
    // the host.
    EXPECT_NE(As<IInvalidExtensionManifest>(manifest), nullptr) << message;
    EXPECT_FALSE(manifest->IsValid());
    EXPECT_TRUE(manifest->GetExtensions()->IsEmpty());
  }
}

TEST_F(Manifests, NameTheFileAndTheReasonAfterAnUnknownError) {
  // A folder where the localisation file should be.
  EXPECT_FALSE(Load(Manifest().Menu("%title").File("locale/messages.properties/x", ""))->IsValid());
  const std::vector<std::string> lines = m_log.Lines();
  // Stops the test here if there are fewer than two lines, as the unsigned index below would
  // otherwise wrap around.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "ERROR An unknown error occurred while creating the ExtensionManifest");
  EXPECT_THAT(lines.back(),
              AllOf(StartsWith("ERROR The ExtensionManifest '" + ManifestPath() + "' could not be made: "),
                    HasSubstr("messages.properties")));
}

TEST_F(Manifests, AnswerWithAnInvalidOneForWhatCannotBeRead) {
  const IExtensionManifest* malformed = Load(Manifest(), "<ExtensionManifest");
  EXPECT_FALSE(malformed->IsValid());
  // The file exists, so its date is known even though its XML cannot be parsed.
  EXPECT_GT(malformed->GetModDate()->Time(), 0);

  // A missing file is no error: the answer is an invalid manifest that keeps the path, has time 0
  // and logs nothing.
  const std::string missing = m_host.folder.Path("missing.xml");
  EXPECT_THAT(LogOf([&] {
                const IExtensionManifest* manifest = LoadExtensionManifest(Services(), Str(missing));
                EXPECT_EQ(Text(manifest->GetExtensionManifestPath()), missing);
                EXPECT_EQ(manifest->GetModDate()->Time(), 0);
              }),
              IsEmpty());

  // A folder in place of the file does exist but cannot be read as one, and that is logged.
  EXPECT_FALSE(LoadExtensionManifest(Services(), Str(m_host.folder.Path()))->IsValid());
  EXPECT_THAT(m_log.Lines().back(),
              StartsWith("ERROR An error occurred while trying to access the extensions manifest"));
}

TEST_F(Manifests, AreRefusedWithTheirLocalizationAboveTheirLimitBeforeBeingRead) {
  const std::string xml = Manifest().Xml();
  // Pads with line breaks, which are allowed after the root element and add nothing to a
  // properties file. The size must not be below the text's length, or the difference turns into a
  // huge count.
  const auto padded = [](const std::string& text, int64_t size) {
    return text + std::string(size - text.size(), '\n');
  };
  // The limit itself is still accepted, and one byte more is refused. The same pair of sizes
  // follows for the localisation file, whose excess costs the whole manifest.
  EXPECT_TRUE(Load(Manifest(), padded(xml, kMaxManifestBytes))->IsValid());
  EXPECT_FALSE(Load(Manifest(), padded(xml, kMaxManifestBytes + 1))->IsValid());
  EXPECT_THAT(m_log.Lines().back(), HasSubstr("File '" + ManifestPath() + "' too large"));

  const auto localized = [&](int64_t size) {
    return Manifest().Menu("%title").File("locale/messages.properties", padded("title=Title", size));
  };
  EXPECT_EQ(Text(ExtensionOf(localized(kMaxLocalizationBytes))->GetMenu()), "Title");
  EXPECT_FALSE(Load(localized(kMaxLocalizationBytes + 1))->IsValid());
  EXPECT_THAT(m_log.Lines().back(), HasSubstr("File '" + m_bundle + "\\locale\\messages.properties' too large"));
}

// The text after the zero byte is not well-formed XML, so the manifest can be valid only if
// reading stops there.
TEST_F(Manifests, EndAtAZeroByte) { EXPECT_TRUE(Load(Manifest(), Manifest().Xml() + '\0' + "<junk")->IsValid()); }

TEST_F(Manifests, ReplaceKeysByTheTextsOfTheUserInterfaceLocale) {
  m_host.data.userInterfaceLocale = "de_DE";
  const auto localized = [] {
    return Manifest()
        .File("locale/messages.properties", "title=Title")
        .File("locale/de_DE/messages.properties", "title=Größe\n%title=no\nwidth=7\ndata=<a/>\nbroken=<a>");
  };
  // Spaces around a key are ignored when it is looked up, but a text that is not replaced keeps
  // them. An unknown key stays as it is, and a text without a percent sign is not a key even if
  // the file has an entry of that name.
  for (const auto& [value, expected] :
       {std::pair(" %title ", "Größe"), {"%missing", "%missing"}, {" %%title", " %%title"}, {"title", "title"}})
    EXPECT_EQ(Text(ExtensionOf(localized().Menu(value))->GetMenu()), expected);
  EXPECT_EQ(Text(ExtensionOf(Manifest().Menu("%title"))->GetMenu()), "%title");

  const IExtension* extension =
      ExtensionOf(localized().StartOn("%title").Geometry("Size", "%width", "8").ExtensionData(" %data "));
  EXPECT_THAT(Texts(extension->GetStartOnEvents()), ElementsAre("Größe"));
  EXPECT_EQ(SizeText(extension->GetSize()), "7x8");
  // The localized text is parsed as XML after the replacement, so it gives a real element. For the
  // same reason the unclosed "<a>" below makes the whole manifest invalid.
  EXPECT_EQ(Text(extension->GetExtensionData(kDefault)), "<ExtensionData><a/></ExtensionData>");

  EXPECT_FALSE(Load(localized().ExtensionData("%broken"))->IsValid());
  EXPECT_THAT(m_log.Lines().back(), HasSubstr("The xml value is not well formed"));
}

TEST_F(Manifests, LocalizeOnlyTheFirstTextOfEachIconType) {
  // The file cannot be read, for it is a folder, but only icons that do not count ask for it.
  const IExtension* extension = ExtensionOf(Manifest()
                                                .File("locale/messages.properties/x", "")
                                                .Icon("Normal", "./first.png")
                                                .Icon("Normal", "%icon")
                                                .Icon("RollOver", "")
                                                .Icon("RollOver", "./over.png")
                                                .Icon("RollOver", "%icon"));
  EXPECT_EQ(Text(extension->GetIconPath(kNormal)), m_bundle + "\\first.png");
  // An empty icon text does not count as the first of its type, so the next one is taken.
  EXPECT_EQ(Text(extension->GetIconPath(kRollOver)), m_bundle + "\\over.png");
  // The counter-check: once the key is the icon that counts, the folder is read and the manifest
  // is lost.
  EXPECT_FALSE(Load(Manifest().File("locale/messages.properties/x", "").Icon("Normal", "%icon"))->IsValid());
}

TEST_F(Manifests, SizeAWindowByItsShareOfTheScreen) {
  RECT desktop;
  // The desktop window starts at 0,0, so right and bottom are the width and height of the screen.
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
  const auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
  const auto share = [](const char* width, const char* height) {
    // The plain 11x22 is the fallback, so a result of 11x22 means that the percentage was not
    // used.
    return Manifest().Size(11, 22).Geometry("ScreenPercentage", width, height);
  };
  // The fraction counts with a percent sign but is cut off without one: on a screen 1080 high,
  // "50.9" gives 540, not 549. The maximum is applied before the minimum, so a height capped to 25
  // is raised again to 28. A share of zero or below is lifted to the minimum if there is one. A
  // share that is missing, not a number or far out of range is not clamped, and width and height
  // both fall back to the plain size.
  const std::pair<Manifest, std::string> cases[] = {
      {share("25%", "50"), size(desktop.right / 4, desktop.bottom / 2)},
      {share("12.5%", "50.9"), size(desktop.right / 8, desktop.bottom / 2)},
      {share("50%", "50%").Geometry("MaxSize", "15", "25").Geometry("MinSize", "10", "28"), "15x28"},
      {share("0%", "-10%").Geometry("MinSize", "10", "28"), "10x28"},
      {share("50%", "-10%"), "11x22"},
      {share("50%", ""), "11x22"},
      {share("half%", "50%"), "11x22"},
      {share("1e30%", "50%").Geometry("MaxSize", "15", "25").Geometry("MinSize", "10", "20"), "11x22"},
      {share("50%", "-1e30%").Geometry("MinSize", "10", "20"), "11x22"},
  };
  for (const auto& [manifest, expected] : cases)
    EXPECT_EQ(SizeText(ExtensionOf(manifest)->GetSize()), expected) << manifest.Xml();
}

}  // namespace
}  // namespace tovi::extension
