#include "foundation/io/path.h"

#include <ctime>
#include <thread>

#include "foundation/io/channel.h"
#include "support/foundation_support.h"
#include "support/temp_folder.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

struct Path : PooledTest {
  TempFolder folder;
};

TEST_F(Path, JoinsAndSplitsWithEitherSlash) {
  const struct {
    const char *base, *relative, *joined;
  } kJoins[] = {
      {"C:/a/", "b", R"(C:\a\b)"},
      {R"(C:\a)", "b/c", R"(C:\a\b\c)"},
      {R"(C:\a\b)", R"(..\c)", R"(C:\a\c)"},
      {R"(C:\a)", "/b", R"(C:\b)"},
  };
  for (const auto& [base, relative, joined] : kJoins)
    EXPECT_EQ(Text(VCPath::Combine(Str(base), Str(relative))), joined);

  const struct {
    const char *path, *directory, *name;
  } kSplits[] = {
      {R"(C:\a\b\)", R"(C:\a)", "b"},
      {"C:/a/b/", R"(C:\a)", "b"},
      {R"(C:\a\b.txt)", R"(C:\a)", "b.txt"},
      {"", "", ""},
  };
  for (const auto& [path, directory, name] : kSplits) {
    EXPECT_EQ(Text(VCPath::GetDirectory(Str(path))), directory);
    EXPECT_EQ(Text(VCPath::GetFileName(Str(path))), name);
  }
}

TEST_F(Path, APathTooLongForTheShellFailsInsteadOfBeingCut) {
  const std::string half = "C:\\" + std::string(150, 'a');
  const std::string whole = half + "\\" + std::string(2000, 'b');
  const auto combineFails = Raises<VCException>(StartsWith("PathCombine('C:"));
  EXPECT_THAT([&] { VCPath::Combine(Str(half), Str(half.substr(3))); }, combineFails);
  EXPECT_THAT([&] { VCPath::Combine(Str(half), Str(whole)); }, combineFails);
  EXPECT_THAT([&] { VCPath::GetDirectory(Str(whole)); },
              Raises<VCException>("PathCanonicalize('" + whole + "') failed"));
  EXPECT_EQ(Text(VCPath::GetFullPath(Str(whole + "/x/.."))), whole);
}

TEST_F(Path, APlainNameIsOneThatWindowsKeepsAsItIsSpelt) {
  const auto isPlain = [](const std::string& name) { return VCPath::IsPlainName(Str(name)->ToUTF16()); };
  for (const std::string name :
       {"CON", "nul", "Nul .txt", "aux.tar.gz", "COM1.html", "lpt9", "LPT0", "COM\u00b9", "CONIN$",
        "a.",  "a ",  "a:b",      "a::$DATA",   "C:",        "a*",   "a?",   "a\"",       "a<",
        "a|",  "a/b", "a\\b",     "a\tb",       "",          ".",    ".."})
    EXPECT_FALSE(isPlain(name)) << name;

  // Each is made and listed under that very name.
  const std::vector<std::string> plain = {"CONSOLE", "COM10", "comx", "nul_", ".x", "..a", "a b", "größe"};
  for (const std::string& name : plain) {
    EXPECT_TRUE(isPlain(name)) << name;
    folder.Write("plain/" + name, name);
  }
  EXPECT_THAT(Texts(VCPath::ListDirectory(Str(folder.Path("plain")))), UnorderedElementsAreArray(plain));
}

TEST_F(Path, CreatesAndListsDirectories) {
  IVCString* deep = Str(folder.Path() + "/größe/inner");
  EXPECT_FALSE(VCPath::Exists(deep));
  VCPath::CreateDirectory(deep);
  VCPath::CreateDirectory(deep);
  EXPECT_TRUE(VCPath::IsDirectory(deep));
  EXPECT_THAT(Texts(VCPath::ListDirectory(deep)), IsEmpty());

  IVCString* file = Str(folder.Write(".hidden", ""));
  EXPECT_TRUE(VCPath::Exists(file));
  EXPECT_FALSE(VCPath::IsDirectory(file));
  EXPECT_THAT(Texts(VCPath::ListDirectory(Str(folder.Path()))), UnorderedElementsAre("größe", ".hidden"));
  EXPECT_THAT([&] { VCPath::CreateDirectory(file); }, Raises<VCFileExists>(StartsWith("SHCreateDirectory('")));
}

TEST_F(Path, WhatIsMissingIsFileNotFound) {
  const std::string path = folder.Path("missing");
  EXPECT_THAT([&] { VCPath::ReadFile(Str(path)); },
              Raises<VCFileNotFound>(StartsWith("CreateFile('" + path + "') failed <2: ")));
  EXPECT_THAT([&] { VCPath::ListDirectory(Str(path)); }, Raises<VCFileNotFound>(StartsWith("FindFirstFileW('")));
  EXPECT_THAT([&] { VCPath::GetLastWriteTime(Str(path)); }, Raises<VCFileNotFound>());
  EXPECT_THAT([] { VCPath::Exists(nullptr); }, Raises<VCNullPtr>());
}

TEST_F(Path, ReadsAWholeFileAndItsTime) {
  const std::string bytes("a\0\r\nb", 5);
  IVCString* file = Str(folder.Write("file", bytes));
  for (const bool lock : {false, true}) EXPECT_EQ(VCPath::ReadFile(file, lock)->View(), bytes);
  EXPECT_EQ(VCPath::ReadFile(Str(folder.Write("empty", "")))->Length(), 0);
  EXPECT_NEAR(VCPath::GetLastWriteTime(file)->Time(), std::time(nullptr), 60);

  Win32FileChannel::Open(file, Win32FileChannel::kWrite)->Truncate(int64_t{1} << 31);
  EXPECT_THAT([&] { VCPath::ReadFile(file); }, Raises<VCException>(EndsWith("' too large (size=2147483648)")));
}

TEST_F(Path, AFileThatShrinksWhileItIsReadIsNotPaddedWithZeros) {
  IVCString* path = Str(folder.Path("file"));
  IVCFileChannel* file = Win32FileChannel::Open(path, Win32FileChannel::kWrite | Win32FileChannel::kCreate);
  std::jthread writer([&](std::stop_token stop) {
    while (!stop.stop_requested()) {
      file->Seek(0)->Write("12345678", 8);
      file->Seek(0)->Truncate(0);
    }
  });
  for (int i = 0; i < 500; ++i) {
    const std::string_view bytes = VCPath::ReadFile(path)->View();
    ASSERT_TRUE(std::string_view("12345678").starts_with(bytes)) << PrintToString(bytes);
  }
}

}  // namespace
}  // namespace tovi
