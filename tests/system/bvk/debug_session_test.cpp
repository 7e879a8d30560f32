#include <cstring>
#include <filesystem>

#include "support/page.h"
#include "system/bvk/bvk_fixture.h"

namespace test {
namespace {

constexpr char kStartEvent[] = "com.corlo.tovi.events.StartDebug";
constexpr char kStopEvent[] = "com.corlo.tovi.events.StopDebug";
constexpr char kStop[] = "<stopDebug><appId>TEST</appId></stopDebug>";

class DebugSession : public BvkFixture {
 protected:
  // The data that starts "debugged" from those folders of the host's.
  std::string StartData(std::initializer_list<std::string> folders = {"work"}, const std::string& appId = "TEST") {
    std::string bundles;
    for (const std::string& folder : folders)
      bundles += "<bundle manifestLocation='" + host.folder.Path(folder + "/tovi/manifest.xml") + "'/>";
    return "<startDebug><appId>" + appId + "</appId><bundles>" + bundles +
           "</bundles><startExtensionIds><id>debugged</id></startExtensionIds></startDebug>";
  }

  void SetUp() override { host.Install(MovieManifest("debugged"), "work"); }
};

TEST_F(DebugSession, HasAStageManagerOfItsOwnWhileAnOrdinaryOneKeepsWorking) {
  host.data.hostOption13 = false;
  host.folder.Copy(VANTRELL_BINARY_DIR "/fixtures/signed-movie", "extensions/signed");
  host.Install(MovieManifest("idle"), "more");
  host.folder.Write("broken/tovi/manifest.xml", "<");
  Start();
  Load("signed");
  const auto& unloaded = host.Listen(kUnloadedEvent);

  Deliver(kStartEvent, StartData({"missing", "work", "broken", "more"}));
  ASSERT_THAT(players, SizeIs(2));
  EXPECT_TRUE(players[1].isDebugPlayer);
  EXPECT_EQ(PYMHostGetComponent(players[1].handle), host.folder.Path("stage/debug"));
  EXPECT_THAT(host.extensions, ElementsAre(Key("debugged"), Key("idle"), Key("signed")));
  EXPECT_EQ(Notify(VantrellGetFocus, "debugged"), 0);
  EXPECT_THAT(players[1].requests.back(), HasSubstr("VantrellGetFocus"));

  Deliver(kStopEvent, kStop);
  EXPECT_TRUE(players[1].isDisposed);
  EXPECT_THAT(unloaded, ElementsAre(Field(&HostEvent::data, HasSubstr("<Id>debugged</Id>"))));
  EXPECT_THAT(host.extensions, ElementsAre(Key("signed")));
  EXPECT_EQ(players[0].Call("getHiDPIMode", {0, 0}), "1");

  Deliver(kStartEvent, StartData());
  EXPECT_EQ(players.at(2).Call("getPendingStageManagerId", {"debugged"}), "'STAGE_MANAGER_2'");
  EXPECT_EQ(VantrellUnloadExtension("signed"), 0);
}

TEST_F(DebugSession, IgnoresWhatIsNotForThisHostAndASecondStart) {
  Start();
  for (const std::string& data : {StartData({"work"}, "OTHER"), StartData({"work"}, ""), std::string("<startDebug>")})
    Deliver(kStartEvent, data);
  EXPECT_THAT(host.extensions, IsEmpty());

  Deliver(kStartEvent, StartData());
  Deliver(kStartEvent, StartData());
  Deliver(kStopEvent, "<stopDebug><appId>OTHER</appId></stopDebug>");
  EXPECT_THAT(host.Log(), HasSubstr("Debug Session already running."));
  EXPECT_THAT(host.extensions, ElementsAre(Key("debugged")));
}

TEST_F(DebugSession, AStartThatFailsLeavesNoSessionAndHarmsNoOtherStageManager) {
  host.Install(MovieManifest("a"), "clash");
  Start({"a"});

  Deliver(kStartEvent, StartData({"work", "clash"}));
  EXPECT_THAT(host.extensions, ElementsAre(Key("a")));

  std::filesystem::remove(host.folder.WidePath("stage/debug/StageManager.bvk"));
  Deliver(kStartEvent, StartData());
  EXPECT_THAT(host.extensions, ElementsAre(Key("a")));
  EXPECT_TRUE(players.at(1).isDisposed);
  EXPECT_EQ(players[0].Call("getHiDPIMode", {0, 0}), "1");

  players.Serve(host);
  host.RegisterExtension.Answer(20);
  Deliver(kStartEvent, StartData());
  host.RegisterExtension.Answer(0);
  Deliver(kStartEvent, StartData());
  EXPECT_EQ(Notify(VantrellGetFocus, "debugged"), 0);
}

TEST_F(DebugSession, ARestartKeepsTheMovieThatHoldsTheNewSession) {
  Start();
  Deliver(kStartEvent, StartData());
  host.Dispatch(kStopEvent, kStop);
  Deliver(kStartEvent, StartData());

  EXPECT_THAT(players, ElementsAre(Field(&HostPlayer::isDisposed, false)));
  EXPECT_EQ(VantrellUnloadExtension("debugged"), 0);
}

TEST_F(DebugSession, ItsStageManagerEndsWithItEvenWhenTheMovieHasNotReportedBack) {
  Start();
  Deliver(kStartEvent, StartData());
  players[0].onRequest = [](const std::string&, const char** outAnswer) { return *outAnswer = "<true/>", 0; };
  Deliver(kStopEvent, kStop);
  EXPECT_TRUE(players[0].isDisposed);

  Deliver(kStartEvent, StartData());
  players.back().onRequest = players[0].onRequest;
  ASSERT_EQ(players.back().Call("setIsLoaded", {"movie", "debugged", false}), "undefined");
  // This load is never fetched, so the stop finds nothing to unload.
  Load("debugged");
  ASSERT_FALSE(players.back().isDisposed);
  Deliver(kStopEvent, kStop);
  EXPECT_TRUE(players.back().isDisposed);
}

TEST_F(DebugSession, AStageManagerThatWasIdleWhenItStartedStillGetsItsOwnLoads) {
  host.data.hostOption13 = false;
  host.folder.Copy(VANTRELL_BINARY_DIR "/fixtures/signed-movie", "extensions/signed");
  host.Install(MovieManifest("unsigned"));
  Start();
  ASSERT_EQ(VantrellLoadExtension("unsigned"), VantrellErrorCode_invalidSignature);
  Deliver(kStartEvent, StartData());

  Load("signed");
  EXPECT_EQ(Notify(VantrellGetFocus, "signed"), 0);
}

TEST_F(DebugSession, AStageManagerThatIsDroppedDuringADeliveryIsNotCalledAfterwards) {
  Start({"a"});
  Deliver(kStartEvent, StartData());
  players[0].onRequest = [&](auto&&...) {
    players[0].onRequest = nullptr;
    Deliver(kStopEvent, kStop);
    EXPECT_TRUE(players[1].isDisposed);
    return 0;
  };
  const auto& heard = host.Listen("com.example.event");

  Deliver("com.example.event");

  EXPECT_THAT(players[1].requests, Each(Not(HasSubstr("com.example.event"))));
  EXPECT_THAT(heard, SizeIs(1));
}

// Each character of `special` in front of its replacement.
std::string Escape(std::string text, std::initializer_list<std::pair<char, const char*>> special) {
  for (const auto& [from, to] : special) {
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + std::strlen(to)))
      text.replace(at, 1, to);
  }
  return text;
}

std::string ScriptString(const std::string& text) { return '"' + Escape(text, {{'\\', "\\\\"}, {'"', "\\\""}}) + '"'; }
std::string XmlString(const std::string& text) {
  return Escape(text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}});
}

TEST_F(DebugSession, IsStartedAndEndedByTheHostAloneAndNeverByAPageOrAMovie) {
  host.Install(PageManifest("page"));
  Start({"a"});
  Page page = Page::Open("page");
  // Each way in which a page or a movie dispatches an event.
  const auto fromExtensions = [&](const char* type, const std::string& data) {
    const std::string event =
        "{type: '" + std::string(type) + "', scope: 'APPLICATION', appId: 'TEST', data: " + ScriptString(data) + "}";
    EXPECT_EQ(page.Run("vantrell.invokeSync('dispatchEvent', {event: " + event + "})"), R"({"result":false})");
    EXPECT_EQ(page.Run("engine.call('RpcDispatchEvent', '" + std::string(type) + "', 'APPLICATION', 'TEST', 'page', " +
                       ScriptString(data) + ")"),
              "0");
    EXPECT_EQ(players[0].Call("dispatchEvent", {type, "APPLICATION", "TEST", "a", data}),
              "Error(0, 'CmdDispatchEventImpl, type is reserved')");
    EXPECT_EQ(Call("VantrellDispatchEvent", {type, "APPLICATION", "TEST", "a", XmlString(data)}), Failed(24));
    PumpPending();
  };

  fromExtensions(kStartEvent, StartData());
  EXPECT_THAT(host.extensions, ElementsAre(Key("a"), Key("page")));
  EXPECT_THAT(host.Log(), HasSubstr("refused an event of type com.corlo.tovi.events.StartDebug"));

  Deliver(kStartEvent, StartData());
  fromExtensions(kStopEvent, kStop);
  EXPECT_THAT(host.extensions, Contains(Key("debugged")));
  Deliver(kStopEvent, kStop);
  EXPECT_THAT(host.extensions, Not(Contains(Key("debugged"))));
}

TEST_F(DebugSession, AnHtmlExtensionIsRegisteredButNotStartedAndItsPanelClosesWithTheSession) {
  host.Install(PageManifest("debugged"), "page");
  Start();
  Deliver(kStartEvent, StartData({"page"}));
  EXPECT_THAT(host.GetPanel.calls, IsEmpty());

  const Page page = Page::Open("debugged");
  Deliver(kStopEvent, kStop);

  EXPECT_TRUE(PumpUntil([&] { return page.HasEnded(); }));
  EXPECT_THAT(players, IsEmpty());
}

TEST_F(DebugSession, APanelKeepsItsExtensionUntilItsScriptHasRun) {
  host.Install(PageManifest("debugged"), "page");
  Start();
  Deliver(kStartEvent, StartData({"page"}));
  Page page = Page::Open("debugged");
  const auto& unloaded = host.Listen(kUnloadedEvent);
  host.EvalScript = [&](auto&&...) {
    Deliver(kStopEvent, kStop);
    EXPECT_THAT(host.extensions, ElementsAre(Key("debugged")));
    return 0;
  };

  page.Start("vantrell.evalScript('1', note)");

  EXPECT_TRUE(PumpUntil([&] { return host.extensions.empty(); }));
  EXPECT_THAT(unloaded, SizeIs(1));
  EXPECT_THAT(host.DisposeEvalScriptEngine.calls, SizeIs(1));
}

TEST_F(DebugSession, APanelOutlivesAnExtensionThatTheHostOpensAndThenRefuses) {
  host.Install(PageManifest("debugged"), "page");
  Start();
  const VantrellExtensionData* record = nullptr;
  host.RegisterExtension = [&](const char* id, const char*, const VantrellExtensionData* data) {
    record = data;
    EXPECT_EQ(VantrellLoadExtension(id), 0);
    return VantrellErrorCode_extensionRegistrationFailed;
  };

  Deliver(kStartEvent, StartData({"page"}));
  const Page page = Page::Await("debugged");
  EXPECT_EQ(record->windowType, VantrellWindowType_Panel) << "the record that the panel uses was freed";

  EXPECT_EQ(VantrellTerminate(), 0);
  EXPECT_TRUE(PumpUntil([&] { return page.HasEnded(); }));
}

}  // namespace
}  // namespace test
