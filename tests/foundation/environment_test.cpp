#include "foundation/system/environment.h"

#include "foundation/io/path.h"
#include "support/foundation_support.h"
#include "support/private_profile.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

struct ProcessEnvironment : PooledTest {
  IVCEnvironment* environment = WinEnvironment::Instance();
};

TEST_F(ProcessEnvironment, TellsAnEmptyVariableFromAMissingOne) {
  const ScopedVariable restore(L"VANTRELL_VALUE", std::nullopt);
  IVCString* name = Str("VANTRELL_VALUE");
  for (const std::string& value : {std::string("a=é"), std::string(), std::string(MAX_PATH, 'x')}) {
    environment->SetVariable(name, Str(value));
    EXPECT_EQ(Text(environment->GetVariable(name, Str("fallback"))), value);
    EXPECT_EQ(Text(environment->GetVariables()->Get(name)), value);
  }
  environment->SetVariable(name, nullptr);
  EXPECT_EQ(Text(environment->GetVariable(name, Str("fallback"))), "fallback");
  EXPECT_EQ(environment->GetVariable(name), nullptr);
}

TEST_F(ProcessEnvironment, LeavesTheDirectoriesOfDrivesOutOfTheVariables) {
  const ScopedVariable drive(L"=Q:", L"Q:\\folder");
  for (IVCString* name : Each<IVCString>(environment->GetVariables()->KeyIterator())) {
    EXPECT_THAT(Text(name), AllOf(Not(IsEmpty()), Not(StartsWith("="))));
  }
}

TEST_F(ProcessEnvironment, KnowsItsProgramAndKeepsItsArguments) {
  EXPECT_EQ(Text(VCPath::GetFileName(environment->GetModulePath())), "foundation_tests.exe");
  IVCList* arguments = nullptr;
  {
    PoolScope pool;
    arguments = environment->GetArguments();
  }
  EXPECT_EQ(environment->GetArguments(), arguments);
  EXPECT_THAT(Text(arguments->ObjectAt(0)), HasSubstr("foundation_tests"));
}

TEST_F(ProcessEnvironment, FindsTheUsersFolders) {
  const PrivateProfile profile;
  const ScopedVariable home(L"USERPROFILE", std::nullopt);
  EXPECT_EQ(Text(environment->GetTempDirectory()), profile.folder.Path("temp/"));
  EXPECT_EQ(Text(environment->GetTempSubdirectory(Str("a/b"))), profile.folder.Path("temp/a/b"));
  EXPECT_EQ(Text(environment->GetAppDataDirectory(Str("a/b"))), profile.folder.Path("appdata/a/b"));
  EXPECT_EQ(Text(environment->GetHomeDirectory()), "NUL");
}

TEST_F(ProcessEnvironment, ChangesTheCurrentDirectory) {
  const TempFolder folder;
  IVCString* before = environment->GetCurrentDirectory();
  environment->SetCurrentDirectory(Str(folder.Path()));
  EXPECT_EQ(Text(environment->GetCurrentDirectory()), folder.Path());
  EXPECT_THAT([&] { environment->SetCurrentDirectory(Str("missing")); },
              Raises<VCFileNotFound>(StartsWith("SetCurrentDirectory('missing') failed")));
  environment->SetCurrentDirectory(before);
}

TEST_F(ProcessEnvironment, ReopensAStandardStream) {
  const TempFolder folder;
  std::FILE* stream = environment->ReopenStdin(Str(folder.Write("input", "x")), Str("r"));
  EXPECT_EQ(stream, stdin);
  EXPECT_EQ(std::getchar(), 'x');
  const std::string missing = folder.Path("missing/input");
  EXPECT_THAT([&] { environment->ReopenStdin(Str(missing), Str("r")); },
              Raises<VCFileNotFound>(StartsWith("_wfreopen('" + missing + "', 'r', stdin) failed <2: ")));
}

}  // namespace
}  // namespace tovi
