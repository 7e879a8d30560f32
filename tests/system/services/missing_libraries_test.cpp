#include <filesystem>
#include <memory>

#include "services_fixture.h"

namespace test {
namespace {

std::filesystem::path BuiltFile(const char* name) { return std::filesystem::path(VANTRELL_BINARY_DIR) / "bin" / name; }

// A host installed in a folder of its own.
class Installation : public Test {
 protected:
  void Add(const char* builtFile, const char* relative) { m_folder.Copy(BuiltFile(builtFile).string(), relative); }

  // Its current folder has Vantrell.dll, and also all the stand-ins, which must not be taken from there.
  std::string RunHost(const std::wstring& identityLibrary = L"") {
    Add("bare_host.exe", "host.exe");
    std::wstring command = L'"' + m_folder.WidePath("host.exe") + L"\" \"" + m_folder.WidePath("report") + L'"';
    if (!identityLibrary.empty()) command += L" \"" + identityLibrary + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, BuiltFile("").c_str(),
                               &startup, &started));
    const std::shared_ptr<void> process(started.hProcess, CloseHandle), thread(started.hThread, CloseHandle);
    DWORD exitCode = STILL_ACTIVE;
    WaitForSingleObject(process.get(), kPatience.count());
    GetExitCodeProcess(process.get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
    return m_folder.Read("report");
  }

  static std::string Twice(const std::string& line) { return line + ", terminate 0\n" + line + ", terminate 0\n"; }

  TempFolder m_folder;
};

TEST_F(Installation, WithoutAnyOutsideLibraryStillSetsUp) {
  EXPECT_THAT(
      RunHost(),
      AllOf(StartsWith(Twice("setup 0, connect 156, logout 156, analytics none") + "unloaded"),
            HasSubstr("VantrellOLKConnect: VantrellErrorCode_internalError (Unable to resolve symbol OLK_createRef)"),
            HasSubstr("creates IBorvixController failed"), HasSubstr("creates IBorvixMessageDispatcher failed")));
}

TEST_F(Installation, WithIncompleteLibrariesLosesOnlyWhatTheyLack) {
  for (const char* name : {"OLKLib.dll", "Vostrel.dll", "BorvixControl.dll", "BorvixMessage5.dll"})
    Add("incomplete_library.dll", name);
  EXPECT_THAT(RunHost(),
              AllOf(StartsWith(Twice("setup 0, connect 0, logout 156, analytics " + m_folder.Path("Vostrel.dll"))),
                    HasSubstr("Unable to resolve symbol OLK_logOutUserForClient")));
}

TEST_F(Installation, FindsTheAnalyticsFileInASubFolderAndStaysLoadedForSignInAnswers) {
  Add("OLKLib.dll", "OLKLib.dll");
  m_folder.MakeFolder("Vostrel.dll");
  m_folder.MakeFolder("a/Vostrel.dll");
  Add("Vostrel.dll", "b/c/Vostrel.dll");
  EXPECT_THAT(
      RunHost(),
      StartsWith(Twice("setup 0, connect 0, logout 0, analytics " + m_folder.Path("b/c/Vostrel.dll")) + "pinned"));
}

// The program's folder, which the system searches first, has an incomplete library of the same name.
TEST_F(Installation, TakesARelativeIdentityLibraryFromTheCurrentFolderWhereItWasFound) {
  Add("incomplete_library.dll", "OLKLib.dll");
  EXPECT_THAT(RunHost(L"OLKLib.dll"), StartsWith(Twice("setup 0, connect 0, logout 0, analytics none")));
}

TEST(IdentityLibrary, IsTheHostsChoiceOnlyWhenThatIsAFile) {
  TestHost host;
  for (const auto& [path, isTaken] : {std::pair(BuiltFile("incomplete_library.dll").make_preferred().string(), true),
                                      {host.folder.Path(), false},
                                      {host.folder.Path("missing.dll"), false}}) {
    host.data.olkLibPath = path.c_str();
    ASSERT_EQ(host.Setup(), 0);
    const char* reference = nullptr;
    EXPECT_EQ(VantrellOLKConnect("host", &reference), 0);
    EXPECT_EQ(TextOf(reference) == "42", isTaken) << path;
    VantrellTerminate();
  }
}

}  // namespace
}  // namespace test
