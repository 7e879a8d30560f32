#include "core/host/request_limits.h"
#include "support/stand_in.h"
#include "system/bvk/bvk_fixture.h"

namespace test {
namespace {

class ScriptClass : public BvkFixture {
 protected:
  std::string Method(const char* name, const std::vector<ScriptValue>& arguments = {}) {
    return players.at(0).Call(name, arguments);
  }
};

std::string Error(const std::string& message) { return "Error(0, '" + message + "')"; }

TEST_F(ScriptClass, EveryMethodChecksItsArgumentCount) {
  Start({"a"});
  const std::pair<const char*, int> exactCounts[] = {{"checkLoadingQueue", 1},     {"getLumenoOptInState", 0},
                                                     {"getLumenoEnvironment", 0},  {"getLocalizedValues", 1},
                                                     {"getNetworkPreferences", 1}, {"getPendingStageManagerId", 1},
                                                     {"getSystemPath", 2},         {"setIsLoaded", 3},
                                                     {"setPanelMenu", 2},          {"dumpInstallationInfo", 0},
                                                     {"getHostCapabilities", 1},   {"getHiDPIMode", 2},
                                                     {"getHostEnvironment", 1},    {"updatePanelMenuItem", 4},
                                                     {"getLumenoHostAppInfo", 1},  {"olkConnect", 1},
                                                     {"olkDisconnect", 2},         {"olkFetchAccessToken", 7},
                                                     {"olkFetchAccounts", 3},      {"olkSetProxyCredentials", 3},
                                                     {"checkStartOnEvent", 1},     {"loseFocus", 1}};
  for (const auto& [name, count] : exactCounts)
    EXPECT_EQ(Method(name, std::vector<ScriptValue>(count + 1, "a")), Error("argc != " + std::to_string(count)))
        << name;
  for (const auto& [name, count] : {std::pair("dispatchEvent", 4), {"evalScript", 2}, {"loadExtension", 2}})
    EXPECT_EQ(Method(name, std::vector<ScriptValue>(count - 1, "a")), Error("argc < " + std::to_string(count))) << name;
}

TEST_F(ScriptClass, AFailureReachesTheScriptAsAnError) {
  Start({"a"});
  host.UpdateMenuItem.Answer(15);
  EXPECT_EQ(Method("updatePanelMenuItem", {"a", "One", true, false}), Error("result != VantrellErrorCode_success"));
  EXPECT_EQ(Method("getHostEnvironment", {"nobody"}), Error("Extension not found: nobody"));
  EXPECT_EQ(Method("getHiDPIMode", {"no number", 0}), Error("PYM error #1"));
  EXPECT_EQ(Method("foo"), "ReferenceError(1006, 'VantrellClass.foo is not a method')");
  EXPECT_EQ(Method(""), "ReferenceError(1006, 'VantrellClass. is not a method')");
  EXPECT_EQ(Method("toString"), "'[DOMObject VantrellClass]'");
}

TEST_F(ScriptClass, ListsAPropertyForEachGetterAlsoPastTheReservedRow) {
  Start({"a"});
  const HostPlayer& player = players[0];
  void *model = nullptr, *object = nullptr;
  const PYMObjectModel& callbacks = *PYMHostGetObjectModel(player.handle, &model);
  ASSERT_TRUE(callbacks.FindClassByName(player.handle, model, player.Atom("Vantrell"), &object));

  std::string names;
  for (int index = -1; (index = callbacks.NextIndex(player.handle, model, object, index)) > 0;)
    names += player.Outcome(callbacks.GetIndexNameOrValue(player.handle, model, object, index, false));

  EXPECT_EQ(names,
            "'lumenoOptInState''lumenoEnvironment''localizedValues''networkPreferences''pendingStageManagerId'"
            "'systemPath''hostCapabilities''hiDPIMode''hostEnvironment''lumenoHostAppInfo'");
  EXPECT_EQ(player.Outcome(callbacks.GetProperty(player.handle, model, object, player.Atom("lumenoOptInState"))), "-1");
}

TEST_F(ScriptClass, DescribesTheHost) {
  host.data.pymVersion = "3.4";
  host.data.userInterfaceLocale = "de_DE";
  UseGradientSkin();
  SetUserOffline();
  const std::wstring usage = L"Software\\Corlo\\CommonFiles\\Usage";
  host.registry.Set(usage, L"GUID", L"guid");
  host.registry.Set(usage + L"\\XQ", L"OptIn", L"1");
  host.registry.Set(usage + L"\\XQLumeno\\app", L"name", L"value");
  host.Install(MovieManifest("b").File("locale/messages.properties", "key=Gr\u00f6\u00dfe"));
  Start({"a"});

  const auto type = [](const std::string& name, const std::string& arguments) {
    return "com.corlo.tovi.types." + name + "(" + arguments + ")";
  };
  const auto color = [&](const std::string& kind, const std::string& level, const std::string& value) {
    return type("UIColor", "'VantrellColorType_" + kind + "', 'VantrellAntialiasLevel_" + level + "', " + value) + ", ";
  };
  const std::string panel =
      color("Gradient", "High",
            type("GradientColor", "'VantrellGradientType_Linear', dervane.geom.Point(0, 1.5), Array(" +
                                      type("GradientStop", "0.25, " + type("RGBColor", "1, 2, 3, 4")) + ")"));
  const COLORREF system = GetSysColor(COLOR_HIGHLIGHT);
  const std::string highlight = std::to_string(GetRValue(system)) + ", " + std::to_string(GetGValue(system)) + ", " +
                                std::to_string(GetBValue(system)) + ", 0";
  const std::string skin =
      type("AppSkinInfo", "'', 12, " + color("RGB", "None", type("RGBColor", "1, 0.5, 0, 255")) + panel +
                              color("None", "None", "undefined") + panel + type("RGBColor", highlight));
  EXPECT_EQ(Method("getHostEnvironment", {"a"}), type("HostEnvironment", "'TEST', '16.1.0', 'en_US', 'TEST', true, " +
                                                                             skin + ", 'de_DE', '6.1.0.140', '3.4'"));

  EXPECT_EQ(Method("getNetworkPreferences", {"a"}), "Array(true, false, true)");
  EXPECT_EQ(Method("getLumenoOptInState"), "1");
  EXPECT_EQ(Method("getLumenoEnvironment"), "Array('GY7', 'guid')");
  EXPECT_EQ(Method("getLumenoHostAppInfo", {"app"}), "Object(){name: 'value'}");
  EXPECT_EQ(Method("getLocalizedValues", {"b"}), "Array(Array('key', 'Gr\u00f6\u00dfe'))");
  EXPECT_THAT(Method("getSystemPath", {"b", "VantrellApplicationPath"}), EndsWith("/extensions/bundle1'"));
  EXPECT_THAT(Method("getHostCapabilities", {"a"}), StartsWith("'<capabilities><capability name="));
  EXPECT_EQ(Method("dumpInstallationInfo"),
            "dervane.filesystem.File('" + host.folder.Path("temp/ZAV6-TEST-dump.log") + "')");
}

TEST_F(ScriptClass, ActsOnTheHostAndOnOtherExtensions) {
  host.Install(MovieManifest("b").StartOn("start"));
  host.Install(MovieManifest("c"));
  Start({"a"});
  const auto &loaded = host.Listen(kLoadedEvent), &plain = host.Listen("plain");

  EXPECT_EQ(Method("evalScript", {"a", "f"}), "'f()'");
  EXPECT_EQ(Method("evalScript", {"a", "f", "x", 5}), "'f('x', '5')'");
  EXPECT_EQ(Method("setPanelMenu", {"a", "<Menu><MenuItem Label='One'/></Menu>"}), "undefined");
  EXPECT_EQ(Method("updatePanelMenuItem", {"a", "One", true, false}), "undefined");
  EXPECT_EQ(Method("loseFocus", {"a"}), "undefined");
  EXPECT_THAT(NamesOf(host.flyoutMenus["a"]), ElementsAre("One"));
  EXPECT_THAT(host.UpdateMenuItem.calls, ElementsAre("a, One, 1, 0"));
  EXPECT_THAT(host.RequestStateChange.calls, ElementsAre("a, 1"));

  EXPECT_EQ(Method("loadExtension", {"a", "c"}), "undefined");
  EXPECT_EQ(Method("dispatchEvent", {"plain", "APPLICATION", "app", "a"}), "undefined");
  EXPECT_EQ(Method("dispatchEvent", {"start", "APPLICATION", "app", "a", "data", "ignored"}), "undefined");
  PumpPending();
  EXPECT_THAT(plain, ElementsAre(HostEvent{"plain", "app", "a", ""}));
  EXPECT_THAT(loaded, ElementsAre(Field(&HostEvent::data, HasSubstr("<Id>c</Id><Params>callerID=a</Params>")),
                                  Field(&HostEvent::data, HasSubstr("<Id>b</Id>"))));
  EXPECT_EQ(Method("checkStartOnEvent", {"b"}),
            "Array(Object(){type: 'start', scope: 'APPLICATION', appId: 'app', extensionId: 'a', data: 'data'})");
}

TEST_F(ScriptClass, SignsInAndHearsTheToken) {
  const StandIn identity{kIdentityLibrary};
  Start({"a"});
  const std::string quoted = Method("olkConnect", {"a"});
  const std::string reference = quoted.substr(1, quoted.size() - 2);

  EXPECT_THAT(Method("olkFetchAccounts", {reference, "a", "client"}), StartsWith("Array(0, '{\"accounts\":"));
  EXPECT_EQ(Method("olkSetProxyCredentials", {"a", "user", "password"}), "0");
  EXPECT_EQ(Method("olkFetchAccessToken", {reference, "a", "client", "secret", "account-1", "service", "scope"}), "0");
  identity.Settle();
  EXPECT_THAT(players[0].requests.back(), AllOf(HasSubstr("olk.FetchAccessToken"), HasSubstr("&lt;details&gt;")));
  EXPECT_EQ(Method("olkDisconnect", {"a", reference}), "0");
  EXPECT_THAT(identity.Calls(),
              IsSupersetOf({"OLK_fetchAccounts(client)", "OLK_setProxyCredentials(user, password)",
                            "OLK_fetchAccessToken(client, secret, account-1, service, scope)", "OLK_releaseRef()"}));
}

TEST_F(ScriptClass, OpensOnlySoManyConnectionsForEachExtensionAndTheyLiveUntilClosed) {
  using tovi::limits::kConnectionsPerExtension;
  const StandIn identity{kIdentityLibrary};
  Start({"a", "b"});
  std::vector<std::string> references;
  for (size_t i = 0; i < kConnectionsPerExtension; ++i) references.push_back(Method("olkConnect", {"a"}));
  EXPECT_THAT(references, Each(StartsWith("'18446744073709")));

  EXPECT_EQ(Method("olkConnect", {"a"}), "''");
  EXPECT_EQ(Method("olkConnect", {"nobody"}), Error("Extension not found: nobody"));
  EXPECT_THAT(Method("olkConnect", {"b"}), StartsWith("'18446744073709"));
  EXPECT_THAT(identity.Calls("OLK_createRef"), SizeIs(kConnectionsPerExtension + 1));
  EXPECT_THAT(host.Log(), HasSubstr("a has " + std::to_string(kConnectionsPerExtension) +
                                    " sign-in connections open, as many as an extension may; refused"));

  const std::string first = references[0].substr(1, references[0].size() - 2);
  EXPECT_EQ(Method("olkDisconnect", {"a", first}), "0");
  EXPECT_THAT(Method("olkConnect", {"a"}), StartsWith("'18446744073709"));
  ASSERT_EQ(VantrellUnloadExtension("a"), 0);
  const std::string last = references.back().substr(1, references.back().size() - 2);
  EXPECT_THAT(Method("olkFetchAccounts", {last, "a", "client"}), StartsWith("Array(0, '{\"accounts\":"));
}

}  // namespace
}  // namespace test
