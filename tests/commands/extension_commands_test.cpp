#include "commands/extension_commands.h"

#include "commands/command_fixture.h"
#include "commands/script_commands.h"
#include "commands/state_change_commands.h"

namespace tovi::commands {
namespace {

using namespace test;
using namespace testing;

class ExtensionCommands : public CommandFixture {
 protected:
  void SetLoaded(const char* id, bool loaded) { Run<CmdSetIsLoadedImpl>("DUMMY"_s, Str(id), Bool::ValueOf(loaded)); }

  // A loaded extension that has evaluated a script in the engine named "shared".
  ExtensionRecord& AddRunning(const char* id) {
    ExtensionRecord& record = AddRecord(id);
    record.scriptEngineId = "shared";
    record.scriptPath = m_host.folder.Write("scripts/main.jsx", "file");
    SetLoaded(id, true);
    Run<CmdEvalRawScriptImpl>(Str(id), "script"_s, "1"_s);
    return record;
  }

  auto Requesting(IVCList* parameters) {
    return [=, this] { CreateRequestStateChangeCommand(Context(), "a"_s, parameters)->Execute(); };
  }
};

TEST_F(ExtensionCommands, OpensAnotherExtensionOrSaysWhyNot) {
  FakeHtmlService* html = Register(Make<FakeHtmlService>());
  AddRecord("a");
  AddRecord("b");
  AddRecord("odd", VantrellExtensionPlayerType_lastValue);
  const auto load = [&](const char* from, const char* id) {
    return Running<CmdLoadExtensionImpl>(Str(from), Str(id), nullptr);
  };

  load("a", "b")();
  EXPECT_THAT(load("x", "b"), Fails(22, "Extension not found: x"));
  EXPECT_THAT(load("a", "a"), Fails(24, HasSubstr("trying to load itself")));
  EXPECT_THAT(load("a", "x"), Fails(24, "LoadExtension: Extension <x> not found."));
  EXPECT_THAT(load("a", "odd"), Fails(24, HasSubstr("invalidate extension type")));
  EXPECT_THAT(html->loaded, ElementsAre("b"));

  html->answer = 51;
  EXPECT_THAT(load("a", "b"), Fails(51, EndsWith("LoadExtension() failed.")));
}

TEST_F(ExtensionCommands, AnnouncesLoadAndUnloadAndResetsTheRecord) {
  RecordEvents();
  ExtensionRecord& record = AddRunning("a");
  record.flyoutMenu = NewMenuItem("1", "One", nullptr);
  record.focused = true;
  record.extensionData.reserved = 3;
  EXPECT_TRUE(record.loaded);

  SetLoaded("a", false);
  PumpPending();

  EXPECT_THAT(m_events, ElementsAre(HasSubstr("<ExtensionLoadedEvent><Id>a</Id>"),
                                    HasSubstr("<Id>a</Id><ClosingType>3</ClosingType>")));
  EXPECT_THAT(m_host.RemoveScriptEngineIncludeSearchPath.calls,
              ElementsAre("shared, " + m_host.folder.Path("scripts")));
  EXPECT_FALSE(record.loaded || record.focused || record.flyoutMenu || record.engineAllocated ||
               record.includePathAdded || record.scriptFileLoaded);
}

TEST_F(ExtensionCommands, TheLastExtensionToLeaveASharedEngineDisposesOfIt) {
  AddRunning("a");
  AddRunning("b");

  SetLoaded("a", false);
  EXPECT_THAT(m_host.DisposeEvalScriptEngine.calls, IsEmpty());
  SetLoaded("b", false);
  EXPECT_THAT(m_host.DisposeEvalScriptEngine.calls, ElementsAre("shared"));
}

TEST_F(ExtensionCommands, NoRefusalOfTheHostStopsAnUnload) {
  m_host.RemoveScriptEngineIncludeSearchPath.Answer(39);
  m_host.DisposeEvalScriptEngine.Answer(5);
  const ExtensionRecord& record = AddRunning("a");
  RecordEvents();

  SetLoaded("a", false);
  PumpPending();

  EXPECT_FALSE(record.loaded);
  EXPECT_TRUE(record.engineAllocated);
  EXPECT_THAT(m_events, Contains(HasSubstr("ExtensionUnloaded")));
  EXPECT_THAT(m_log.Lines(), Contains(EndsWith("<shared> The error code is VantrellErrorCode_systemError")));
  EXPECT_THAT(m_log.Lines(), Contains("ERROR SetIsLoaded: Failed to dispose scripting engine <shared>. The error code "
                                      "is VantrellErrorCode_disposeEvalScriptEngineCallbackNotFound"));
}

TEST_F(ExtensionCommands, UnloadingWhatIsNotLoadedFailsWithoutAnEvent) {
  RecordEvents();
  AddRecord("html");
  ExtensionRecord& neverLaunched = AddRecord("bvk", VantrellExtensionPlayerType_Bvk);
  neverLaunched.loaded = true;

  for (const char* id : {"html", "bvk"}) EXPECT_THAT([&] { SetLoaded(id, false); }, Fails(28, EndsWith("not loaded")));
  PumpPending();

  EXPECT_FALSE(neverLaunched.loaded);
  EXPECT_THAT(m_events, IsEmpty());
}

TEST_F(ExtensionCommands, RecordsWhatVerificationFound) {
  const ExtensionRecord& record = AddRecord("a");

  Run<CmdSetIsSignedImpl>(nullptr, "a"_s, Bool::True(), Bool::False(), Bool::False());

  EXPECT_TRUE(record.isSigned);
  EXPECT_FALSE(record.isSignedByMaker);
  EXPECT_THAT(Running<CmdSetIsSignedImpl>(nullptr, "x"_s, Bool::True(), Bool::True(), Bool::False()), Fails(22, _));
}

TEST_F(ExtensionCommands, PassesOnOnlyTheStateChangesThatAnExtensionMayRequest) {
  AddRecord("a");

  for (const char* name : {"VantrellLoseFocus", "VantrellGetFocus", "Maximize"}) Requesting(List::Of({Str(name)}))();
  for (const char* name : {"VantrellGoOffline", "VantrellGoOnline", "VantrellReskin"})
    EXPECT_THAT(Requesting(List::Of({Str(name)})), Fails(24, EndsWith(name + std::string(">: Invalid request."))));
  EXPECT_THAT(Requesting(List::Of({"VantrellLoseFocus"_s, "x"_s})), Fails(24, "params not set"));

  EXPECT_THAT(m_host.RequestStateChange.calls, ElementsAre("a, 1", "a, 0", "a, 2147483647"));
}

TEST_F(ExtensionCommands, AStateChangeThatTheHostDoesNotCompleteFailsWithItsAnswer) {
  AddRecord("a");
  for (const VantrellRequestResult answer : {VantrellRequestPosted, VantrellRequestDenied}) {
    m_host.RequestStateChange.Answer(answer);
    EXPECT_THAT(Requesting(List::Of({"VantrellLoseFocus"_s})),
                FailsWithStatus(answer, 40, StartsWith("RequestStateChange<VantrellLoseFocus>: ")));
  }
}

}  // namespace
}  // namespace tovi::commands
