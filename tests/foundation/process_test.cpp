#include "foundation/system/process.h"

#include "foundation/io/path.h"
#include "foundation/system/command_line.h"
#include "foundation/system/environment.h"
#include "support/foundation_support.h"
#include "support/temp_folder.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

IVCList* ListOf(const std::vector<std::string>& texts) {
  IVCMutableList* list = MutableList::New();
  for (const std::string& text : texts) list->Add(Str(text));
  return list;
}

class Pipe final : public IVCPipe {
 public:
  Pipe() {
    HANDLE readEnd, writeEnd;
    VCWin32::Check(CreatePipe(&readEnd, &writeEnd, nullptr, 0), "CreatePipe");
    m_readEnd = win32::WinChannel::FromHandle(readEnd, false);
    m_writeEnd = win32::WinChannel::FromHandle(writeEnd, false);
  }

  IVCChannel* WriteEnd() const override { return m_writeEnd; }
  IVCChannel* ReadEnd() const override { return m_readEnd; }

 private:
  VCPtr<IVCChannel> m_readEnd, m_writeEnd;
};

struct Process : PooledTest {
  IVCProcess* Child(const std::vector<std::string>& arguments) {
    IVCProcess* child = New<Win32Process>(program);
    child->SetArguments(ListOf(arguments));
    return child;
  }

  std::vector<std::string> OutputOf(IVCProcess* child) {
    IVCString* path = Str(folder.Path("output"));
    child->RedirectStdout(Win32FileChannel::Open(path, Win32FileChannel::kWrite | Win32FileChannel::kCreate));
    EXPECT_EQ(child->Launch()->Wait()->GetExitCode(), 0);
    const IVCData* bytes = VCPath::ReadFile(path);
    IVCString* output = VCString::FromBytes(bytes->Bytes(), bytes->Length() - 2, UTF16::Instance());
    return Texts(output->Split(Str({"\0", 1})));
  }

  TempFolder folder;
  IVCString* program =
      VCPath::Combine(VCPath::GetDirectory(WinEnvironment::Instance()->GetModulePath()), Str("child_program.exe"));
};

TEST_F(Process, RunAnswersTheExitCodeEvenIfItReadsAsStillActive) {
  for (const int code : {3, 259}) EXPECT_EQ(VCProcess::Run(program, ListOf({"exit", std::to_string(code)})), code);
}

TEST_F(Process, TheChildReceivesEachArgumentExactly) {
  const std::vector<std::string> texts = {"a b",           R"(q"r)",     R"(end\)",      "",
                                          R"(\\"x\\ y\\)", "\t%PATH%&é", R"(" --more ")"};
  std::vector<std::string> arguments = texts;
  arguments.insert(arguments.begin(), "echo");
  EXPECT_EQ(OutputOf(Child(arguments)), texts);
}

TEST_F(Process, AWordIsQuotedOnlyWhereNeededIfSoAsked) {
  const std::pair<const char*, const char*> kCases[] = {
      {R"(C:\plain\)", R"(C:\plain\)"}, {"", R"("")"},        {R"(C:\a b\)", R"("C:\a b\\")"},
      {R"(a"b)", R"("a\"b")"},          {"a\tb", "\"a\tb\""},
  };
  for (const auto& [text, word] : kCases) EXPECT_EQ(QuoteArgument(text, Quoting::kWhereNeeded), word);
}

TEST_F(Process, ABatchFileIsKnownByItsExtensionInAnyCase) {
  for (const char* path : {R"(C:\a\tool.bat)", "TOOL.Bat", "x.CMD"})
    EXPECT_TRUE(IsBatchFile(Str(path)->ToUTF16())) << path;
  for (const char* path : {"tool.bat.exe", "bat", "x.cmdx", ""})
    EXPECT_FALSE(IsBatchFile(Str(path)->ToUTF16())) << path;
}

TEST_F(Process, ABatchFileGetsItsArgumentsLiterallyOrNotAtAll) {
  IVCString* batch = Str(folder.Write("echo.bat", "@echo %*\r\n"));
  IVCProcess* child = New<Win32Process>(batch);
  child->SetArguments(ListOf({"a & echo INJECTED", R"(x\)", "plain", "", "!PATH!", "^|<>"}));
  IVCString* output = Str(folder.Path("output"));
  child->RedirectStdout(Win32FileChannel::Open(output, Win32FileChannel::kWrite | Win32FileChannel::kCreate));
  EXPECT_EQ(child->Launch()->Wait()->GetExitCode(), 0);
  EXPECT_EQ(folder.Read("output"), "\"a & echo INJECTED\" x\\ plain \"\" \"!PATH!\" \"^|<>\"\r\n");

  for (const std::string& refused :
       std::vector<std::string>{"x\" & echo INJECTED & rem \"", "%PATH%", "a\nb", "a\rb", std::string("a\0b", 3)}) {
    IVCList* arguments = ListOf({"fine", refused});
    EXPECT_EQ(VCProcess::UnpassableWord(batch, arguments)->ToUTF8(), refused);
    EXPECT_THAT([&] { VCProcess::Run(batch, arguments); }, Raises<VCIllegalArgument>(HasSubstr("literally")));
    EXPECT_EQ(VCProcess::UnpassableWord(program, arguments), nullptr);
  }
}

TEST_F(Process, TheChildGetsItsInputVariablesAndDirectory) {
  IVCProcess* child = Child({"report", "GREETING"});
  auto* input = New<Pipe>();
  input->WriteEnd()->Write(L"piped", sizeof(L"piped"));
  child->RedirectStdin(input);
  child->GetEnvironment()->Set(Str("GREETING"), Str("grüß dich"));
  child->SetWorkingDirectory(Str(folder.Path()));
  EXPECT_THAT(OutputOf(child), ElementsAre("piped", "grüß dich", folder.Path()));
}

TEST_F(Process, EachStateRefusesWhatBelongsToAnother) {
  IVCProcess* child = Child({"sleep"});
  const auto notLaunched = Raises<VCIllegalState>("Process not launched");
  const auto launched = Raises<VCIllegalState>("Process already launched");
  const auto notTerminated = Raises<VCIllegalState>("Process not terminated");
  EXPECT_FALSE(child->IsRunning());
  EXPECT_THAT([&] { child->GetProcessId(); }, notLaunched);
  EXPECT_THAT([&] { child->Terminate(); }, notLaunched);
  EXPECT_THAT([&] { child->GetExitCode(); }, notTerminated);

  IVCChannel* closed = win32::WinChannel::FromHandle(INVALID_HANDLE_VALUE, false);
  EXPECT_THAT([&] { child->RedirectStdout(closed); }, Raises<VCIllegalArgument>("Bad redirection channel"));
  child->SetStdout(closed);

  EXPECT_TRUE(child->Launch()->WaitFor(0.01)->IsRunning());
  EXPECT_THAT([&] { child->SetArguments(ListOf({})); }, launched);
  EXPECT_THAT([&] { child->GetEnvironment(); }, launched);
  EXPECT_THAT([&] { child->GetExitCode(); }, notTerminated);

  child->Terminate();
  EXPECT_EQ(child->Wait()->GetExitCode(), 143);
}

TEST_F(Process, ALaunchThatCannotSucceedThrows) {
  const std::string missing = folder.Path("missing.exe");
  EXPECT_THAT(
      [&] { VCProcess::Run(Str(missing), ListOf({"a"})); },
      Raises<VCFileNotFound>(StartsWith("CreateProcessW('" + missing + "', '\"" + missing + "\" \"a\"') failed")));
  EXPECT_THAT([&] { VCProcess::Run(program, List::Of({Int::ValueOf(1)})); }, Raises<VCBadCast>());
  const std::string batch = folder.Path("missing.cmd");
  EXPECT_THAT([&] { VCProcess::Run(Str(batch), ListOf({})); },
              Raises<VCFileNotFound>(StartsWith("Batch file '" + batch + "' not found")));
}

}  // namespace
}  // namespace tovi
