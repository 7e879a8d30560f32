#include <filesystem>

#include "system/bvk/bvk_fixture.h"

namespace test {
namespace {

using StageManager = BvkFixture;

std::string Handler(const std::string& arguments) { return Invoke("ExtensionEventHandler_2_0", arguments); }

std::string NetworkCall(bool app, bool admin, bool user) {
  return Handler("<string>VantrellNetworkStateChange</string><object>" + NetworkState(app, admin, user) + "</object>");
}

std::string Bundle(const std::string& version, const std::string& release, const std::string& debug) {
  return "<StageManager StageManagerVersion='" + version + "'><Release>" + release + "</Release><Debug>" + debug +
         "</Debug></StageManager>";
}

TEST_F(StageManager, ASignedExtensionLoadsAndUnloadsAndAnUnsignedOneIsRefused) {
  host.data.hostOption13 = false;
  host.folder.Copy(VANTRELL_BINARY_DIR "/fixtures/signed-movie", "extensions/signed");
  host.Install(MovieManifest("unsigned"));
  Start();
  const auto &loaded = host.Listen(kLoadedEvent), &unloaded = host.Listen(kUnloadedEvent);

  EXPECT_EQ(VantrellLoadExtension("unsigned"), VantrellErrorCode_invalidSignature);
  ASSERT_THAT(players, SizeIs(1));
  EXPECT_THAT(players[0].requests, IsEmpty());

  Load("signed");
  EXPECT_FALSE(players[0].isDebugPlayer);
  EXPECT_EQ(PYMHostGetComponent(players[0].handle), host.folder.Path("stage/release"));
  EXPECT_EQ(players[0].requests.at(0), Invoke("loadExtension", ""));
  EXPECT_THAT(loaded, ElementsAre(Field(&HostEvent::data, HasSubstr("<Id>signed</Id>"))));

  EXPECT_EQ(VantrellUnloadExtension("signed"), 0);
  EXPECT_EQ(players[0].requests.back(), Invoke("unloadExtension", "<string>signed</string>"));
  PumpPending();
  EXPECT_THAT(unloaded, SizeIs(1));
  EXPECT_THAT(players, ElementsAre(Field(&HostPlayer::isDisposed, false)));
}

TEST_F(StageManager, TheMovieHearsEventsMenuClicksAndStateChanges) {
  Start({"a"});
  std::vector<std::string>& requests = players[0].requests;

  Deliver("com.example.event", "<Id>\u00fc&</Id>");
  EXPECT_EQ(requests.back(), Invoke("TOVIEventHandler",
                                    "<object>" + String("type", "com.example.event") + String("scope", "APPLICATION") +
                                        String("appId", "TEST") + String("extensionId", "") +
                                        String("data", "&lt;Id&gt;\u00fc&amp;&lt;/Id&gt;") + "</object>"));

  players[0].Call("setPanelMenu", {"a", "<Menu><MenuItem Id='1' Label='One'/></Menu>"});
  requests.clear();
  EXPECT_EQ(VantrellMenuCall("a", "1"), 0);
  EXPECT_EQ(Notify(VantrellGetFocus, "a"), 0);
  EXPECT_EQ(Notify(VantrellGoOffline), 0);
  host.skin.baseFontFamily = nullptr;
  EXPECT_EQ(Notify(VantrellReskin, nullptr, &host.skin), 0);

  EXPECT_THAT(requests, ElementsAre(Handler("<string>a</string><string>VantrellFlyoutMenuClick</string><object>" +
                                            String("menuItemId", "1") + String("menuItemName", "One") + "</object>"),
                                    Handler("<string>VantrellGetFocus</string>"), NetworkCall(false, true, true),
                                    AllOf(HasSubstr("<string>VantrellReskin</string><object>" +
                                                    String("baseFontFamily", "") + Number("baseFontSize", "12")),
                                          HasSubstr(Number("green", "235.000000")), Not(HasSubstr("SRGB")))));

  players[0].onRequest = [](auto&&...) { return 7; };
  EXPECT_EQ(Notify(VantrellGoOnline), VantrellErrorCode_internalError);
}

TEST_F(StageManager, MalformedUtf8InAnEventNeitherAddsNorSwallowsMarkup) {
  Start({"a"});
  for (const auto& [data, written] :
       {std::pair("\xC0\xBCx\xC0\xBE", "\uFFFD\uFFFDx\uFFFD\uFFFD"), {"caf\xE9", "caf\uFFFD"}}) {
    Deliver("com.example.event", data);
    EXPECT_THAT(players[0].requests.back(), HasSubstr(String("data", written)));
  }
}

TEST_F(StageManager, StateChangesAreWellFormedWhateverTheSkinHolds) {
  Start({"a"});
  host.skin.baseFontFamily = "Font\x01\xEF\xBF\xBF";
  EXPECT_EQ(Notify(VantrellReskin, nullptr, &host.skin), 0);
  EXPECT_TRUE(IsWellFormed(players[0].requests.back())) << players[0].requests.back();
  EXPECT_THAT(players[0].requests.back(), HasSubstr(String("baseFontFamily", "Font\uFFFD\uFFFD")));
}

TEST_F(StageManager, AnUnloadAnswersWhatTheMovieSays) {
  Start({"a"});
  for (const auto& [answer, code] : {std::pair("<true/>", 0), {"<false/>", 38}, {"true", 40}, {nullptr, 40}}) {
    players[0].onRequest = [answer](const std::string&, const char** outAnswer) {
      return (*outAnswer = answer) ? 0 : 7;
    };
    EXPECT_EQ(VantrellUnloadExtension("a"), code) << TextOf(answer);
  }
}

TEST_F(StageManager, ALoadWaitsOnceInTheQueueUntilTheMovieFetchesIt) {
  host.Install(MovieManifest("b"));
  Start({"a"});
  const std::string path = host.folder.Write("Listed.bvk", "");
  VantrellDervanePanelItem listed{};
  listed.path = path.c_str();
  ASSERT_EQ(VantrellSetDervanePanelList(nullptr, &listed), 0);
  players[0].onRequest = [](auto&&...) { return 7; };
  players[0].requests.clear();

  Load("b");
  EXPECT_EQ(players[0].Call("loadExtension", {"a", "b", "mode=edit"}), "undefined");
  Load(host.menus[""].back().extensionId.c_str());
  // The listed panel's record goes while its load is waiting.
  ASSERT_EQ(VantrellSetDervanePanelList(nullptr, &listed), 0);

  EXPECT_THAT(players[0].requests, SizeIs(3));
  EXPECT_EQ(players[0].Call("checkLoadingQueue", {"STAGE_MANAGER_0"}), "Array(Array('b', 'callerID=a&mode=edit'))");
  EXPECT_EQ(players[0].Call("checkLoadingQueue", {"STAGE_MANAGER_0"}), "Array()");

  players[0].onRequest = nullptr;
  Load(host.menus[""].back().extensionId.c_str());
  EXPECT_EQ(VantrellSetDervanePanelList(nullptr, &listed), VantrellErrorCode_needToClosePreviousDervanePanels);
  EXPECT_THAT(players, SizeIs(1));
}

TEST_F(StageManager, OneThatCannotStartLeavesNothingAndTheNextLoadTriesAgain) {
  host.Install(MovieManifest("a"));
  const std::string manifest = host.folder.Read("stage/StageManagerManifest.xml");
  host.folder.Write("stage/StageManagerManifest.xml", "<StageManagerManifest>");
  Start();
  EXPECT_EQ(VantrellLoadExtension("a"), 32);

  host.folder.Write("stage/StageManagerManifest.xml", manifest);
  char dumpPath[VANTRELL_DUMP_PATH_SIZE];
  ASSERT_EQ(VantrellDumpInstallationInfo(dumpPath), 0);
  std::filesystem::remove(host.folder.WidePath("stage/release/StageManager.bvk"));
  EXPECT_EQ(VantrellLoadExtension("a"), VantrellErrorCode_PlayerAllocationFailed);

  host.AllocatePlayer.Answer(0);
  EXPECT_EQ(VantrellLoadExtension("a"), VantrellErrorCode_PlayerAllocationFailed);
  EXPECT_THAT(players, AllOf(SizeIs(2), Each(Field(&HostPlayer::isDisposed, true))));

  players.Serve(host);
  EXPECT_EQ(VantrellLoadExtension("a"), 0);
}

TEST_F(StageManager, TheNewestUsableBundleIsPlayedAndTheDumpListsThemAll) {
  for (const char* movie : {"stage/old/a.bvk", "stage/new/a.bvk"}) host.folder.Write(movie, "");
  host.folder.Write("stage/StageManagerManifest.xml",
                    "<StageManagerManifest>" + Bundle("1.2.0", "./old/a.bvk", "./old/a.bvk") +
                        Bundle("9", "./old/a.bvk", "old/a.bvk") + Bundle("9", "./missing.bvk", "./old/a.bvk") +
                        Bundle("nine", "./old/a.bvk", "./old/a.bvk") + "<StageManager/>" +
                        Bundle("1.10.0", "./old/a.bvk", "./new/a.bvk") + Bundle("1.10", "./old/a.bvk", "./old/a.bvk") +
                        "</StageManagerManifest>");
  host.registry.Set(host.kPreferencesKey, L"PlayerDebugMode", L"1");
  host.data.pymVersion = "3.4";
  Start({"a"});
  EXPECT_TRUE(players[0].isDebugPlayer);
  EXPECT_EQ(PYMHostGetComponent(players[0].handle), host.folder.Path("stage/new"));

  char path[VANTRELL_DUMP_PATH_SIZE];
  ASSERT_EQ(VantrellDumpInstallationInfo(path), 0);
  const auto lines = [&](const std::string& version, const std::string& debug, const std::string& active) {
    return "\tVersion:" + version + "\r\n\tRelease BVK Path:" + host.folder.Path("stage/old/a.bvk") +
           "\r\n\tDebug BVK Path:" + host.folder.Path("stage/" + debug + "/a.bvk") + "\r\n\tActive:" + active + "\r\n";
  };
  EXPECT_THAT(host.folder.Read("temp/ZAV6-TEST-dump.log"),
              AllOf(HasSubstr("=\r\nPYM Information:\r\n\tMajor Version:3\r\n\tMinor Version:4\r\n\tEngineering "
                              "Version:5\r\n\tIs Debug Build:No\r\n\r\n="),
                    HasSubstr("=\r\nStageManager Information:\r\n" + lines("1.2.0", "old", "No") +
                              lines("1.10.0", "new", "Yes") + lines("1.10.0", "old", "No") + "\r\n=")));
}

TEST_F(StageManager, AnHtmlExtensionNeitherGetsNorJoinsOne) {
  host.Install(Manifest("page"));
  host.Install(MovieManifest("a"));
  Start();
  ASSERT_EQ(Call("VantrellSetIsLoaded", {"page", "1"}), Complete());
  PumpPending();
  EXPECT_EQ(Notify(VantrellGetFocus, "page"), VantrellErrorCode_internalError);
  EXPECT_THAT(players, IsEmpty());

  Load("a");
  players[0].requests.clear();
  EXPECT_EQ(Notify(VantrellLoseFocus, "page"), VantrellErrorCode_internalError);
  EXPECT_THAT(players[0].requests, IsEmpty());
}

TEST_F(StageManager, AnAnnouncementOfAnUnknownExtensionStillReachesTheHost) {
  Start();
  const auto& unloaded = host.Listen(kUnloadedEvent);
  for (const char* data : {"<E><Id>gone</Id></E>", "<E/>", "no XML"}) Deliver(kUnloadedEvent, data);
  EXPECT_THAT(unloaded, SizeIs(3));
  EXPECT_THAT(players, IsEmpty());
}

TEST_F(StageManager, TokensReachTheMovieButNotTheLog) {
  constexpr char kTokenEvent[] = "com.corlo.tovi.events.internal.olk.FetchAccessTokenWithStatus";
  host.Install(MovieManifest("b").StartOn(kTokenEvent));
  Start({"a"});
  Deliver("com.example.event", "plain data");
  Deliver(kTokenEvent, "secret token");
  EXPECT_THAT(players[0].requests, Contains(HasSubstr("secret token")));
  EXPECT_THAT(Call("VantrellCheckStartOnEvent", {"b"}).text, HasSubstr("secret token"));
  EXPECT_THAT(host.Log(), AllOf(HasSubstr("plain data"), Not(HasSubstr("secret token"))));
}

TEST_F(StageManager, OnlyALoadedHgmIsCalledWhenTheUserGoesOffline) {
  host.Install(MovieManifest("HGM"));
  Start({"a"});
  SetUserOffline();
  Deliver("com.corlo.tovi.events.UserOnline");
  EXPECT_THAT(players[0].requests, Each(Not(HasSubstr("VantrellNetworkStateChange"))));

  Load("HGM");
  Deliver("com.corlo.tovi.events.UserOffline");
  EXPECT_EQ(players[0].requests.back(), NetworkCall(true, true, false));
}

TEST_F(StageManager, APlayerOutlastsTheCallInWhichTheHostTerminates) {
  const auto terminate = [&](auto&&...) {
    EXPECT_EQ(VantrellTerminate(), 0);
    EXPECT_FALSE(players.back().isDisposed);
    return 0;
  };
  Start({"a"});
  players[0].onRequest = terminate;
  Deliver("com.example.event");
  EXPECT_TRUE(players[0].isDisposed);

  Start();
  Load("a");
  host.EvalScript = terminate;
  EXPECT_EQ(players[1].Call("evalScript", {"a", "quit"}), "(disposed)");
}

}  // namespace
}  // namespace test
