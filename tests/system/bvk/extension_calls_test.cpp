#include <windows.h>

#include <tlhelp32.h>

#include <filesystem>

#include "core/host/request_limits.h"
#include "support/default_browser.h"
#include "system/bvk/bvk_fixture.h"

namespace test {
namespace {

using ExtensionCalls = BvkFixture;

constexpr char kChildProgram[] = "Z:" VANTRELL_BINARY_DIR "/bin/child_program.exe";

size_t ThreadsOfThisProcess() {
  const std::shared_ptr<void> snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0), CloseHandle);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  size_t count = 0;
  for (bool more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
    count += entry.th32OwnerProcessID == GetCurrentProcessId();
  return count;
}

TEST_F(ExtensionCalls, ARequestThatIsMalformedOrForbiddenRunsNothing) {
  Start({"a"});
  for (const std::string& request : {std::string("<invoke"), CallRequest("f", {"Version 2.0"}),
                                     CallRequest("f", {"Version 1.0", "a"}), CallRequest("f", {"Version 2.0", ""})})
    EXPECT_EQ(Send(request), Status(24, "VantrellRequestDenied")) << request;
  EXPECT_EQ(Call("Foo.BrowserHistory.back"), (Answer{40, ""}));
  EXPECT_THAT(host.EvalScript.calls, IsEmpty());
}

TEST_F(ExtensionCalls, WrongParametersFail) {
  Start({"a"});
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"VantrellSetMenu", {}},
      {"VantrellLoadExtension", {}},
      {"VantrellLoadExtension", {"a"}},
      {"VantrellRequestStateChange", {"VantrellLoseFocus", "x"}},
      {"VantrellSetIsLoaded", {"a", "1", "x"}},
      {"VantrellSetIsLoaded", {"a", "true"}},
      {"VantrellSetIsLoaded", {"", "1"}},
      {"VantrellGetSystemPath", {"Nowhere"}},
      {"VantrellGetPendingStageManagerId", {"x"}},
      {"VantrellGetNetworkPreferences", {"x"}},
      {"VantrellCheckStartOnEvent", {"a", "x"}},
      {"VantrellGetLocalizedValues", {"x"}},
      {"VantrellDispatchEvent", {"type", "APPLICATION", "TEST"}},
      {"VantrellLaunchBrowser", {"http://example.test/", "x"}},
      {"VantrellExecute", {}},
      {"VantrellSetIsSigned", {"a", "1", "1"}},
      {"VantrellAddJob", {"owner", "id", "title", ""}},
      {"VantrellAddJob", {"owner", "id", "", "", ""}},
      {"VantrellRemoveJob", {""}},
  };
  for (const auto& [name, parameters] : cases) EXPECT_EQ(Call(name, parameters), Failed(24)) << name;
}

TEST_F(ExtensionCalls, DescribeTheHostAndItsSkin) {
  host.data.pymVersion = "3.4";
  host.data.userInterfaceLocale = "de_DE";
  UseGradientSkin();
  SetUserOffline();
  host.registry.Set(L"Software\\Corlo\\CommonFiles\\Usage", L"GUID", L"<guid>");
  Start({"a"});

  const auto rgb = [](const std::string& red, const std::string& green, const std::string& blue) {
    return Number("red", red) + Number("green", green) + Number("blue", blue);
  };
  const auto kind = [](const std::string& type, const std::string& level) {
    return String("type", "VantrellColorType_" + type) + String("antiAliasLevel", "VantrellAntialiasLevel_" + level);
  };
  const std::string stop = Number("offset", "0.250000") +
                           Object("color", rgb("1.000000", "2.000000", "3.000000") + Number("alpha", "4.000000"));
  const std::string panel =
      kind("Gradient", "High") +
      Object("gradient", String("type", "VantrellGradientType_Linear") +
                             Object("direction", Number("x", "0.000000") + Number("y", "1.500000")) +
                             Array("stops", Object("0", stop)));
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const auto decimals = [](double value) { return std::to_string(value); };

  EXPECT_EQ(
      Call("VantrellGetHostEnvironment"),
      Data(String("VantrellVersion", "6.1.0.140") + String("appPYMVersion", "3.4") + String("appName", "TEST") +
           String("appId", "TEST") + String("appVersion", "16.1.0") + String("appLocale", "en_US") +
           String("appUILocale", "de_DE") + Flag("isAppOffline", true) + NetworkState(true, true, false) +
           String("baseFontFamily", "") + Number("baseFontSize", "12") + Number("backgroundGreyPercentage", "100") +
           Object("appBarBackgroundColor",
                  kind("RGB", "None") +
                      Object("color", rgb("1.000000", "0.500000", "0.000000") + Number("alpha", "255.000000"))) +
           Object("panelBackgroundColor", panel) + Object("appBarBackgroundColorSRGB", kind("None", "None")) +
           Object("panelBackgroundColorSRGB", panel) +
           Object("systemHighlightColor", rgb(decimals(GetRValue(highlight)), decimals(GetGValue(highlight)),
                                              decimals(GetBValue(highlight))))));
  EXPECT_EQ(Call("VantrellGetHostEnvironment", {}, "nobody"), Failed(22));
  EXPECT_EQ(Call("VantrellGetNetworkPreferences"), Data(NetworkState(true, true, false)));
  EXPECT_EQ(Call("VantrellGetLumenoOptInState"), Data(Number("value", "-1")));
  EXPECT_EQ(Call("VantrellGetLumenoEnvironment"),
            Data(String("guid", "&lt;guid&gt;") + String("productFamily", "GY7")));
}

TEST_F(ExtensionCalls, DescribeExtensionsAndTheirTexts) {
  const std::string folder = host.Install(MovieManifest("b")
                                              .Runtime("2.0.1.beta")
                                              .Menu("B &amp; C")
                                              .Size(400, 300)
                                              .Geometry("MaxSize", "800", "600")
                                              .ExtensionData("<d/>")
                                              .File("locale/messages.properties", "empty="));
  Start({"a"});

  const std::string version =
      Number("major", "2") + Number("minor", "0") + Number("micro", "1") + String("special", "beta");
  const std::string range =
      Object("lowerBound", Flag("inclusive", true) + Object("version", version)) + Property("upperBound", "<null/>");
  const std::string extension =
      String("extensionId", "b") + String("name", "B &amp; C") + Number("width", "400") + Number("height", "300") +
      Number("maxWidth", "800") + Number("maxHeight", "600") + String("mainUTF8Path", folder + "\\main.bvk") +
      String("bvkUTF8Path", folder + "\\main.bvk") + String("baseUTF8Path", folder) + String("windowType", "Panel") +
      Flag("autoVisible", true) + Flag("pluginExtension", false) +
      String("defaultExtensionData", "&lt;ExtensionData&gt;&lt;d/&gt;&lt;/ExtensionData&gt;") +
      String("specialExtensionData", "") +
      Array("requiredRuntimeList", Object("0", String("name", "TOVI") + Object("version", range)));
  EXPECT_EQ(Call("VantrellGetExtensions", {"b", "unknown"}),
            Data(String("appId", "TEST") + Array("extensions", Object("0", extension))));
  EXPECT_THAT(Call("VantrellGetExtensions").text,
              HasSubstr("<property id=\"1\"><object><property id=\"extensionId\">"));

  EXPECT_EQ(Call("VantrellGetLocalizedValues", {}, "b"),
            Data(Array("localizedValues", Object("0", String("key", "empty") + String("value", "")))));
  EXPECT_EQ(Call("VantrellGetLocalizedValues", {}, "nobody"), Failed(38));
  EXPECT_THAT(Call("VantrellGetSystemPath", {"VantrellApplicationPath"}, "b").text,
              AllOf(HasSubstr("<property id=\"path\"><string>file:///"), HasSubstr("/extensions/bundle1</string>")));
}

TEST_F(ExtensionCalls, AnswerWellFormedXmlWhateverTheTextsHold) {
  host.Install(MovieManifest("b").File("locale/messages.properties",
                                       "control=a\x01z\nreserved=a\xEF\xBF\xBEz\nlone=a\\uD800z\n"));
  Start({"a"});
  const Answer answer = Call("VantrellGetLocalizedValues", {}, "b");
  EXPECT_TRUE(IsWellFormed(answer.text)) << answer.text;
  for (const char* key : {"control", "reserved", "lone"})
    EXPECT_THAT(answer.text, HasSubstr(String("key", key) + String("value", "a\uFFFDz")));
}

TEST_F(ExtensionCalls, AnswerWithTheFiveMarksAsEntitiesAndEveryOtherCharacterAsItIs) {
  host.Install(MovieManifest("b").Runtime("6.0.0").File("locale/messages.properties",
                                                        "greeting=it's \"caf\xC3\xA9\" <b> & \xE2\x82\xAC\n"));
  Start({"a"});

  EXPECT_EQ(Call("VantrellRequestStateChange", {"VantrellLoseFocus"}).text,
            R"(<object><property id="status"><string>VantrellRequestComplete</string></property></object>)");
  EXPECT_EQ(Call("VantrellGetLocalizedValues", {}, "b").text,
            "<object><property id=\"status\"><string>VantrellRequestComplete</string></property>"
            "<property id=\"data\"><object><property id=\"localizedValues\"><array><property id=\"0\"><object>"
            "<property id=\"key\"><string>greeting</string></property><property id=\"value\"><string>"
            "it&apos;s &quot;caf\xC3\xA9&quot; &lt;b&gt; &amp; \xE2\x82\xAC"
            "</string></property></object></property></array></property></object></property></object>");
  EXPECT_THAT(
      Call("VantrellGetExtensions", {"b"}).text,
      HasSubstr(R"(<property id="lowerBound"><object><property id="inclusive"><true/></property>)"
                R"(<property id="version"><object><property id="major"><number>6</number></property>)"
                R"(<property id="minor"><number>0</number></property><property id="micro"><number>0</number>)"
                R"(</property><property id="special"><null/></property></object></property></object></property>)"));
}

TEST_F(ExtensionCalls, AFailedCallLeavesNoEarlierAnswerBehind) {
  Start({"a"});
  const std::string request = CallRequest("VantrellGetLumenoOptInState", {"Version 2.0", "a"});
  const std::pair<const char*, std::string> kFailures[] = {{"a", request + "\xE2\x82"}, {"", request}};
  for (const auto& [id, failing] : kFailures) {
    const char* answer = nullptr;
    ASSERT_EQ(VantrellExtensionCall("a", request.c_str(), &answer), 0);
    EXPECT_NE(VantrellExtensionCall(id, failing.c_str(), &answer), 0) << failing;
    EXPECT_THAT(answer ? answer : "", Not(HasSubstr("data"))) << failing;
  }

  const char* answer = nullptr;
  ASSERT_EQ(VantrellExtensionCall("a", request.c_str(), &answer), 0);
  ASSERT_EQ(VantrellTerminate(), 0);
  EXPECT_EQ(VantrellExtensionCall("a", request.c_str(), &answer), VantrellErrorCode_internalError);
  EXPECT_EQ(answer, nullptr);
}

TEST_F(ExtensionCalls, LetAMovieLoadExtensionsAndReportThem) {
  constexpr char kMovie[] = "STAGE_MANAGER_0";
  host.Install(MovieManifest("a"));
  host.Install(MovieManifest("b").StartOn("com.example.start"));
  Start();
  EXPECT_EQ(Call("VantrellGetPendingStageManagerId"), Failed(24));
  Load("a");
  players[0].onRequest = [](auto&&...) { return 7; };
  const auto& loaded = host.Listen(kLoadedEvent);

  EXPECT_EQ(Call("VantrellDispatchEvent", {"com.example.start", "APPLICATION", "app", "a", "&lt;data"}), Complete());
  PumpPending();
  EXPECT_EQ(Call("VantrellCheckStartOnEvent", {"b"}),
            Data(Array("events", Object("0", String("type", "com.example.start") + String("scope", "APPLICATION") +
                                                 String("appId", "app") + String("extensionId", "a") +
                                                 String("data", "&lt;data")))));

  EXPECT_EQ(Call("VantrellLoadExtension", {"b", ""}), Complete());
  EXPECT_EQ(Call("VantrellGetPendingStageManagerId"), Data(String("stageManagerId", kMovie)));
  EXPECT_EQ(Call("VantrellCheckLoadingQueue", {}, kMovie),
            Data(Array("extensions", Object("0", String("extensionId", "b") + String("startupParams", "callerID=a")))));
  EXPECT_EQ(Call("VantrellCheckLoadingQueue", {}, "STAGE_MANAGER_9"), Failed(38));
  EXPECT_EQ(Call("VantrellSetIsSigned", {"b", "1", "0"}, kMovie), Complete());
  EXPECT_EQ(Call("VantrellSetIsSigned", {"b", "1", "2"}, kMovie), Failed(24));
  EXPECT_EQ(Call("VantrellSetIsLoaded", {"b", "1"}, kMovie), Complete());
  PumpPending();
  EXPECT_THAT(loaded, ElementsAre(Field(&HostEvent::data, HasSubstr("<Id>b</Id><Params>callerID=a</Params>"))));
  EXPECT_EQ(Call("VantrellSetIsLoaded", {"b", "0"}, kMovie), Complete());
  EXPECT_EQ(Call("VantrellSetIsLoaded", {"b", "0"}, kMovie), Failed(28));
}

TEST_F(ExtensionCalls, ReachTheHostsMenusStateAndJobs) {
  Start({"a"});
  EXPECT_EQ(Call("VantrellSetMenu", {"&lt;Menu>&lt;MenuItem Label='One'/>&lt;/Menu>"}), Complete());
  EXPECT_THAT(NamesOf(host.flyoutMenus["a"]), ElementsAre("One"));

  EXPECT_EQ(Call("VantrellRequestStateChange", {"VantrellLoseFocus"}), Complete());
  host.RequestStateChange.Answer(VantrellRequestDenied);
  EXPECT_EQ(Call("VantrellRequestStateChange", {"VantrellLoseFocus"}), Status(40, "VantrellRequestDenied"));

  EXPECT_EQ(Call("VantrellAddJob", {"owner", "id", "title", "", "fifth"}), Complete());
  EXPECT_EQ(Call("VantrellAddJob", {"owner", "id", "title", "", ""}), Failed(38));
  VantrellJobInfo** jobs = nullptr;
  ASSERT_EQ(VantrellGetJobs(&jobs), 0);
  EXPECT_THAT(jobs[0], Pointee(FieldsAre(StrEq("owner"), StrEq("id"), StrEq("title"), StrEq(""), StrEq("fifth"))));
  VantrellPurgeJobs(jobs);
  EXPECT_EQ(Call("VantrellRemoveJob", {"id"}), Complete());
  EXPECT_EQ(Call("VantrellRemoveJob", {"id"}), Failed(38));
}

TEST_F(ExtensionCalls, OpenTheBrowser) {
  Start({"a"});
  const DefaultBrowser browser;
  EXPECT_EQ(Call("VantrellLaunchBrowser", {"http://example.test/"}), Failed(38));
  browser.Record();
  EXPECT_EQ(Call("VantrellLaunchBrowser", {"http://example.test/"}), Complete());
  EXPECT_EQ(browser.TakeArguments(), "[http://example.test/]");
}

TEST_F(ExtensionCalls, AMovieStartsOnlySoManyBrowsersWithinThePeriodForEachExtension) {
  const DefaultBrowser browser;
  browser.Record();
  Start({"a", "b"});
  using tovi::limits::kBrowserStartsPerExtension;
  for (size_t i = 0; i < kBrowserStartsPerExtension; ++i)
    EXPECT_EQ(Call("VantrellLaunchBrowser", {"http://example.test/"}), Complete()) << i;
  EXPECT_EQ(Call("VantrellLaunchBrowser", {"http://example.test/"}), Failed(38));
  EXPECT_EQ(Call("VantrellLaunchBrowser", {"http://example.test/"}, "nobody"), Failed(22));
  EXPECT_EQ(Call("VantrellLaunchBrowser", {"http://example.test/"}, "b"), Complete());
  EXPECT_THAT(browser.TakeRuns(kBrowserStartsPerExtension + 1), SizeIs(kBrowserStartsPerExtension + 1));
  EXPECT_THAT(host.Log(), HasSubstr("a has started " + std::to_string(kBrowserStartsPerExtension) +
                                    " browsers within 60 s, as many as an extension may; refused"));
}

TEST_F(ExtensionCalls, AnyOtherNameIsAScriptFunctionWhoseResultIsTheData) {
  Start({"a"});
  host.EvalScript = [](const char*, const char*, const char** outResult) {
    EXPECT_EQ(Call("VantrellGetLumenoOptInState").code, 0);
    *outResult = "<object><raw/></object>";
    return 0;
  };
  EXPECT_EQ(Call("myFunction", {"x", "it's"}), Data("<raw/>"));
  EXPECT_THAT(host.EvalScript.calls, ElementsAre(R"(a_Engine_Id, myFunction('x', 'it\'s'))"));
  EXPECT_EQ(Call("myFunction", {}, "nobody"), Failed(22));
}

TEST_F(ExtensionCalls, ADeclaredProgramRunsAndItsExitIsAnnounced) {
  constexpr char kOddId[] = "it's &lt;odd&gt;";
  host.folder.Copy(kChildProgram, "common/Tool/tool.exe");
  host.Install(
      MovieManifest("a")
          .ExtensionData(Executable("tool", "C:/missing.exe") + Executable(kOddId, kChildProgram) +
                         Executable("gone", "C:/missing.exe") + Executable("foreign", kChildProgram, "mac"))
          .ForHost(kHostName)
          .ExtensionData(Executable("tool", "%COMMON_FILES%/Tool/tool.exe") + Executable("tool", "C:/missing.exe")));
  Start();
  const auto& exits = host.Listen("com.corlo.tovi.events.ExecutableExit");

  for (const char* id : {"gone", "foreign", "unknown", "x' or @Id='tool"})
    EXPECT_EQ(Call("VantrellExecute", {id}), Failed(24)) << id;
  EXPECT_EQ(Call("VantrellExecute", {"tool"}, "nobody"), Failed(22));
  EXPECT_EQ(Call("VantrellExecute", {"tool", "exit", "-1"}), Complete());
  EXPECT_EQ(Call("VantrellExecute", {kOddId, "exit", "3"}), Complete());

  ASSERT_TRUE(PumpUntil([&] { return exits.size() == 2; }));
  const auto exit = [](const std::string& id, const std::string& code) {
    return FieldsAre(_, "TOVI", "a", "<Executable Id=\"" + id + "\"><exitCode>" + code + "</exitCode></Executable>");
  };
  EXPECT_THAT(exits, UnorderedElementsAre(exit("tool", "-1"), exit("it&apos;s &lt;odd&gt;", "3")));
  EXPECT_THAT(host.Log(), HasSubstr("ERROR ExecuteProcess: Executable not found <C:\\missing.exe>"));
}

TEST_F(ExtensionCalls, AnExecutableIdCannotWriteALineOfTheLog) {
  host.registry.Set(host.kPreferencesKey, L"LogLevel", L"");
  Start({"a"});
  EXPECT_EQ(Call("VantrellExecute", {"x&#13;&#10;2099-01-01 00:00:00:000 : ERROR FORGED"}), Failed(24));
  EXPECT_THAT(host.Log(),
              AllOf(HasSubstr("<x\\r\\n2099-01-01 00:00:00:000 : ERROR FORGED>"), Not(HasSubstr("\n2099"))));
}

TEST_F(ExtensionCalls, OnlySoManyProgramsRunAtOnceAndOneThreadWaitsForThemAll) {
  host.Install(MovieManifest("a").ExtensionData(Executable("tool", kChildProgram)));
  Start();
  const auto& exits = host.Listen("com.corlo.tovi.events.ExecutableExit");
  const std::wstring eventName = L"vantrell-test-programs-" + std::to_wstring(GetCurrentProcessId());
  const std::shared_ptr<void> release(CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()), CloseHandle);
  const std::string wait = std::filesystem::path(eventName).string();
  const size_t threads = ThreadsOfThisProcess();

  for (size_t i = 0; i < tovi::limits::kRunningPrograms; ++i)
    ASSERT_EQ(Call("VantrellExecute", {"tool", "wait", wait}), Complete());
  EXPECT_EQ(Call("VantrellExecute", {"tool", "exit", "1"}), Failed(VantrellErrorCode_systemError));
  EXPECT_THAT(host.Log(), HasSubstr("programs run already, as many as may; <tool> refused"));
  EXPECT_LE(ThreadsOfThisProcess(), threads + 1);

  SetEvent(release.get());
  ASSERT_TRUE(PumpUntil([&] { return exits.size() == tovi::limits::kRunningPrograms; }));
  EXPECT_EQ(Call("VantrellExecute", {"tool", "exit", "1"}), Complete());
  ASSERT_TRUE(PumpUntil([&] { return exits.size() == tovi::limits::kRunningPrograms + 1; }));
}

// The movie's text is x" & echo INJECTED> file & rem ", which cmd.exe cannot be made to read literally.
TEST_F(ExtensionCalls, ADeclaredBatchFileTakesEachArgumentLiterallyOrDoesNotRun) {
  const std::string batch = host.folder.Write("tool.BAT", "@echo %*> \"" + host.folder.Path("seen") + "\"\r\n");
  host.Install(MovieManifest("a").ExtensionData(Executable("tool", batch)));
  Start();
  const auto& exits = host.Listen("com.corlo.tovi.events.ExecutableExit");

  const Answer injection = Call(
      "VantrellExecute", {"tool", "x\" &amp; echo INJECTED&gt; " + host.folder.Path("injected") + " &amp; rem \""});
  EXPECT_EQ(injection, Failed(24));
  EXPECT_EQ(Call("VantrellExecute", {"tool", "a &amp; b", "100%"}), Failed(24));
  EXPECT_EQ(Call("VantrellExecute", {"tool", "a &amp; b", "c"}), Complete());

  ASSERT_TRUE(PumpUntil([&] { return exits.size() == (injection.code == 0 ? 2 : 1); }));
  EXPECT_FALSE(host.folder.Exists("injected"));
  EXPECT_EQ(host.folder.Read("seen"), "\"a & b\" c\r\n");
  EXPECT_THAT(host.Log(), HasSubstr("ERROR ExecuteProcess: cmd.exe cannot give <x\" & echo INJECTED> "));
  EXPECT_THAT(host.Log(), HasSubstr("ERROR ExecuteProcess: cmd.exe cannot give <100%> to <" + batch + "> literally"));
}

}  // namespace
}  // namespace test
