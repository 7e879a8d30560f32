#include <gmock/gmock.h>

#include <filesystem>

#include "support/test_host.h"

namespace test {
namespace {

using namespace testing;

constexpr char kDumpFile[] = "temp/ZAV6-TEST-dump.log";

TEST(Log, AtTheDefaultLevelTheFirstErrorCreatesTheFile) {
  TestHost host;
  host.registry.Set(host.kPreferencesKey, L"LogLevel", L"");
  host.Install(Manifest());
  ASSERT_EQ(host.Setup(), 0);
  EXPECT_EQ(host.Log(), "");

  VantrellLoadExtension(nullptr);

  EXPECT_THAT(host.Log(), AllOf(StartsWith("\xEF\xBB\xBF"), HasSubstr("Vantrell version : 6.1.0.140\r\n"),
                                EndsWith("ERROR VantrellLoadExtension: VantrellErrorCode_invalidParam "
                                         "(Invalid Input Params)\r\n")));
}

TEST(Log, TracesARunFromSetUpToTerminateAndEachRunStartsAnew) {
  TestHost host;
  host.Install(Manifest("a").Size(400, 300));
  ASSERT_EQ(host.Setup(2), 0);
  VantrellUnloadExtension("nobody");
  // What the result pointed to before a failed call is not the library's to read.
  const char* result = reinterpret_cast<const char*>(1);
  VantrellExtensionCall("", "<invoke/>", &result);
  VantrellTerminate();
  VantrellLoadExtension("late");

  const std::string log = host.Log();
  size_t position = 0;
  for (const char* line : {
           "INFO  hostData->appName : TEST\r\n",
           "INFO  hostData->pymVersion : (null)\r\n",
           "INFO  isApplicationOffline : false\r\n",
           "INFO  skinInfo->appBarBackgroundColor->type : VantrellColorType_RGB\r\n",
           "*********** Number of extensions found : 1 **********\r\n",
           "INFO  Register Extension called for Extension : a, ExtensionType : Trusted\r\n",
           "DEBUG Extension defaultGeometry height: 300\r\n",
           "INFO  VantrellUnloadExtension called for extension : nobody\r\n",
           "INFO  Return value of VantrellUnloadExtension call : VantrellErrorCode_internalError\r\n",
           "ERROR VantrellExtensionCall: Unknown Exception occured\r\n",
           "DEBUG Return value for VantrellExtensionCall: VantrellErrorCode_unknown\r\n",
           "INFO  VantrellTerminate: Releasing g_vantrell...\r\n",
       }) {
    position = log.find(line, position);
    ASSERT_NE(position, std::string::npos) << line;
  }
  EXPECT_THAT(log, Not(AnyOf(HasSubstr("Extension maxSize"), HasSubstr(": late"), HasSubstr("RetainCount"))));

  ASSERT_EQ(host.Setup(1), 0);
  EXPECT_THAT(host.Log(), AllOf(HasSubstr("isApplicationOffline : true"), Not(HasSubstr("nobody"))));
}

TEST(Log, IsClosedAfterAFailedSetUp) {
  TestHost host;
  host.Install(Manifest("a").Menu("A"));
  host.SetMenu.Answer(1);
  ASSERT_EQ(host.Setup(), VantrellErrorCode_extensionMenuCreationFailed);
  ASSERT_THAT(host.Log(), HasSubstr("VantrellSetup: VantrellErrorCode_extensionMenuCreationFailed"));

  const std::wstring path = host.folder.WidePath(std::string(host.kTemp) + "/ZAV6-TEST.log");
  const HANDLE alone = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(alone, INVALID_HANDLE_VALUE) << GetLastError();
  CloseHandle(alone);
}

TEST(Log, AndDumpAreNamedAfterAPlainFormOfTheHostsName) {
  const std::pair<std::string, std::string> kNames[] = {
      {"A\\..\\..\\B", "A_.._.._B"},
      {"A/B:C", "A_B_C"},
      {std::string(300, 'n'), std::string(64, 'n')},
  };
  for (const auto& [appName, plain] : kNames) {
    TestHost host;
    host.data.appName = appName.c_str();
    ASSERT_EQ(host.Setup(), 0);
    char path[VANTRELL_DUMP_PATH_SIZE];
    ASSERT_EQ(VantrellDumpInstallationInfo(path), 0) << appName;
    ASSERT_EQ(VantrellTerminate(), 0);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(host.folder.WidePath()))
      if (entry.path().extension() == ".log")
        files.push_back(entry.path().lexically_relative(host.folder.WidePath()).generic_string());
    EXPECT_THAT(files, UnorderedElementsAre("temp/ZAV6-" + plain + ".log", "temp/ZAV6-" + plain + "-dump.log"))
        << appName;
    EXPECT_EQ(path, host.folder.Path("temp/ZAV6-" + plain + "-dump.log"));
  }
}

TEST(Dump, DescribesTheHostTheLibraryAndEveryManifest) {
  TestHost host;
  host.data.userInterfaceLocale = "de_DE";
  host.registry.Set(host.kPreferencesKey, L"PlayerDebugMode", L"1");
  const Manifest own = Manifest("own").Menu("100%d \u00fc"), shared("shared"), foreign = Manifest("f").Host("OTHER");
  host.Install(own);
  host.Install(shared, "common/Corlo/ZAV/extensions/shared");
  host.Install(foreign, "appdata/Corlo/ZAV/extensions/foreign");
  host.folder.MakeFolder("extensions/without manifest");
  host.folder.MakeFolder("extensions/a bad one/tovi/manifest.xml");
  host.folder.Write("extensions/zz huge/tovi/manifest.xml", std::string(16 << 20, ' '));
  host.folder.Write(kDumpFile, std::string(100'000, '#'));
  ASSERT_EQ(host.Setup(), 0);

  char path[VANTRELL_DUMP_PATH_SIZE];
  ASSERT_EQ(VantrellDumpInstallationInfo(path), 0);

  EXPECT_EQ(path, host.folder.Path(kDumpFile));
  const std::string separator = "\r\n" + std::string(60, '=') + "\r\n";
  const std::string dump = host.folder.Read(kDumpFile);
  EXPECT_THAT(dump, StartsWith("Host environment:\r\n\tName:TEST\r\n\tID:TEST\r\n\tVersion:16.1.0\r\n\tLocale:en_US\r\n"
                               "\tUI Locale:de_DE\r\n\tVantrell Version:6.1.0.140\r\n\tRequired PYM Version:\r\n"
                               "\tZAV Runtime Version:6.0.0\r\n\tZAV System Path:" +
                               host.folder.Path("common/Corlo/ZAV/") +
                               "\r\n\tZAV Additional System Path:NULL\r\n\tZAV User Path:" +
                               host.folder.Path("appdata/Corlo/ZAV") + "\r\n\tPlayerDebuggerMode:1" + separator +
                               "Vantrell Version Information:\r\n\tMajor Version:6\r\n\tMinor Version:1\r\n"
                               "\tPatch Version:0\r\n\tAPI Version:13\r\n" +
                               separator));
  EXPECT_THAT(dump, EndsWith(separator + own.Xml() + "\r\n" + shared.Xml() + "\r\n" + foreign.Xml() + "\r\n\r\n"));
}

TEST(Dump, ListsTheManifestsOfBothSharedFoldersOf64BitWindows) {
  TestHost host;
  const ScopedVariable x86(L"CommonProgramFiles(x86)", host.folder.WidePath("x86"));
  const Manifest x86Bundle("x86"), nativeBundle("native");
  host.Install(x86Bundle, "x86/Corlo/ZAV/extensions/a");
  host.Install(nativeBundle, "common/Corlo/ZAV/extensions/a");
  ASSERT_EQ(host.Setup(), 0);

  char path[VANTRELL_DUMP_PATH_SIZE];
  ASSERT_EQ(VantrellDumpInstallationInfo(path), 0);
  EXPECT_THAT(host.folder.Read(kDumpFile), EndsWith(x86Bundle.Xml() + "\r\n" + nativeBundle.Xml() + "\r\n\r\n"));
}

TEST(Dump, ThatCannotBeWrittenIsAFailure) {
  TestHost host;
  host.folder.MakeFolder(kDumpFile);
  ASSERT_EQ(host.Setup(), 0);
  char path[VANTRELL_DUMP_PATH_SIZE] = "untouched";
  EXPECT_EQ(VantrellDumpInstallationInfo(path), VantrellErrorCode_systemError);
  EXPECT_STREQ(path, "untouched");
}

TEST(Jobs, NoJobsAreAnEmptyArray) {
  TestHost host;
  ASSERT_EQ(host.Setup(), 0);
  VantrellJobInfo** jobs = nullptr;
  ASSERT_EQ(VantrellGetJobs(&jobs), 0);
  EXPECT_THAT(jobs, Pointee(IsNull()));
  EXPECT_EQ(VantrellPurgeJobs(jobs), 0);
}

}  // namespace
}  // namespace test
