#include "support/core_fixture.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr int kHostsAnswer = 77;
constexpr char kNotSetUp[] = "WARN VantrellSetup must be called first";

template <class Result, class... Parameters>
void Serve(Result (*&callback)(Parameters...)) {
  callback = [](Parameters...) { return static_cast<Result>(kHostsAnswer); };
}

struct Operation {
  const char* name;
  int sinceVersion;
  int whenMissing;
  const char* warning;
  void (*serve)(VantrellHostData&);
  int (*call)(IApplicationCallbacks&);
};

const VantrellExtensionData kMovie = {};
const char* s_text;
VantrellPlayerRef s_player;
VantrellHostCapabilities s_capabilities;

#define OPERATION(sinceVersion, whenMissing, warning, name, ...)                                                       \
  {                                                                                                                    \
#name, sinceVersion, whenMissing, warning,                                                                         \
        [](VantrellHostData & d) { Serve(d.name); },                                                                   \
                                                  [](IApplicationCallbacks & c) -> int { return c.name(__VA_ARGS__); } \
  }

const Operation kOperations[] = {
    OPERATION(0, 1, kNotSetUp, RegisterExtension, "id", "", &kMovie),
    OPERATION(0, 47, nullptr, UnregisterExtension, "id"),
    OPERATION(0, 3, kNotSetUp, SetMenu, "", nullptr, nullptr),
    OPERATION(0, 2, kNotSetUp, RequestStateChange, "id", {}),
    OPERATION(0, 4, kNotSetUp, AllocateEvalScriptEngine, "e"),
    OPERATION(0, 4, kNotSetUp, AllocateEvalScriptEngineType, "e", {}),
    OPERATION(0, 5, kNotSetUp, DisposeEvalScriptEngine, "e"),
    OPERATION(0, 48, nullptr, AddScriptEngineIncludeSearchPath, "e", "p"),
    OPERATION(0, 49, nullptr, RemoveScriptEngineIncludeSearchPath, "e", "p"),
    OPERATION(0, 6, kNotSetUp, EvalScript, "e", "s", &s_text),
    OPERATION(0, 13, kNotSetUp, StreamWrite, nullptr, "", 0),
    OPERATION(0, 14, kNotSetUp, CloseStream, nullptr, true),
    OPERATION(0, 11, kNotSetUp, AllocatePlayer, &s_player, {}),
    OPERATION(0, 12, kNotSetUp, DisposePlayer, nullptr),
    OPERATION(1, 15, kNotSetUp, UpdateMenuItem, "id", "label", true, true),
    OPERATION(2, 16, kNotSetUp, GetHostCapabilities, &s_capabilities),
    OPERATION(3, 17, kNotSetUp, GetPanel, "id", nullptr, nullptr),
    OPERATION(3, 18, kNotSetUp, EngineAllocated, nullptr),
    OPERATION(3, 19, kNotSetUp, EngineDisposed, nullptr),
    OPERATION(5, 53, kNotSetUp, GetCurrentOLKUserId, &s_text),
    OPERATION(9, 55, "WARN QD does not implement the callback to get its main window", GetAppMainWindow, nullptr),
    OPERATION(11, 56, kNotSetUp, EvalScriptAsync, "e", "s", nullptr, nullptr),
    OPERATION(12, 57, kNotSetUp, SetWindowTitle, "id", "title"),
    OPERATION(12, 58, kNotSetUp, GetWindowTitle, "id", &s_text),
    OPERATION(12, 59, kNotSetUp, SaveWindowGeometry, "id", nullptr),
    OPERATION(13, 60, kNotSetUp, SetVerificationResult, "id", true),
};

struct Callbacks : CoreFixture {
  IApplicationCallbacks& Host() { return *Get<IApplicationCallbacks>(); }

  int Call(const Operation& operation, const VantrellHostData& data) {
    const auto callbacks = services::host::CreateApplicationCallbacks(&data);
    callbacks->Activate(Context());
    return operation.call(*callbacks);
  }
};

TEST_F(Callbacks, ReachTheHostFromTheirVersionOnAndHaveTheirOwnCodeOtherwise) {
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    VantrellHostData data = {};
    data.version = VANTRELL_HOST_DATA_VERSION;
    const CapturedLog log;
    EXPECT_EQ(Call(operation, data), operation.whenMissing);
    std::vector<std::string> warnings = log.Lines();
    std::erase_if(warnings, [](const std::string& line) { return !line.starts_with("WARN"); });
    EXPECT_EQ(warnings, operation.warning ? std::vector<std::string>{operation.warning} : std::vector<std::string>{});

    operation.serve(data);
    data.version = operation.sinceVersion;
    EXPECT_EQ(Call(operation, data), kHostsAnswer);
    if (data.version-- == 0) continue;
    EXPECT_EQ(Call(operation, data), operation.whenMissing);
  }
}

TEST_F(Callbacks, SayWhatTheHostOffers) {
  m_host.EvalScriptAsync.Answer(0);
  m_host.DisposePlayer.Answer(0);
  m_host.data.version = 10;
  EXPECT_FALSE(Host().IsEvalScriptAsyncAvailable());
  EXPECT_FALSE(Host().IsApplicationLifecyleCallbacksAvailable());
  auto player = reinterpret_cast<VantrellPlayerRef>(this);
  Host().AllocatePlayer(&player, {});
  EXPECT_EQ(player, nullptr);

  Stop();
  m_host.AllocatePlayer.Answer(0);
  m_host.data.version = 11;
  EXPECT_TRUE(Host().IsEvalScriptAsyncAvailable());
  EXPECT_TRUE(Host().IsApplicationLifecyleCallbacksAvailable());
}

TEST_F(Callbacks, KeepFromTheHostWhatItsCapabilitiesExclude) {
  const struct {
    int version, probeResult;
    bool supportsHtml, disablesMovies;
    int playerType, registered, menuSet;
  } cases[] = {
      {3, 0, true, true, 2, 0, 0},   {3, 0, false, false, 2, 1, 3}, {2, 0, true, false, 2, 1, 3},
      {3, 9, true, false, 2, 1, 3},  {3, 0, true, true, 0, 1, 1},   {3, 0, true, true, 1, 1, 1},
      {3, 0, false, false, 1, 0, 0}, {3, 9, false, true, 0, 0, 0},  {3, 0, false, true, 5, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    m_host.data.version = row.version;
    m_host.GetHostCapabilities = [&](VantrellHostCapabilities* out) {
      *out = {false, false, false, row.supportsHtml, row.disablesMovies};
      return row.probeResult;
    };
    const ExtensionRecord& record = AddRecord("id", VantrellExtensionPlayerType(row.playerType));
    EXPECT_EQ(Host().RegisterExtension("id", "Trusted", &record.extensionData), row.registered);
    EXPECT_EQ(Host().SetMenu("id", nullptr, nullptr), row.menuSet);
    EXPECT_EQ(std::exchange(m_host.RegisterExtension.calls, {}).empty(), row.registered != 0);
    Stop();
  }
}

TEST_F(Callbacks, AreLoggedBeforeAndAfterTheHostsWork) {
  m_host.SetMenu = [](auto...) {
    VCLog::Info("host");
    return 3;
  };
  m_host.RequestStateChange.Answer(VantrellRequestResult(7));
  IApplicationCallbacks& host = Host();
  const CapturedLog log;
  const char* result = nullptr;
  host.SetMenu("", "Window", NewMenuItem("1", "A", "a").get());
  host.RequestStateChange("a", {VantrellLoseFocus, 0, nullptr});
  host.EvalScript("engine", "100%", &result);

  EXPECT_THAT(m_host.SetMenu.calls, ElementsAre("(null), Window"));
  EXPECT_STREQ(result, "100%");
  EXPECT_THAT(
      log.Lines(),
      ElementsAre(
          "INFO VantrellSetMenu() callback called for main menu. Extension : , inMenuPosition: Window, Menu: "
          "[{menuId: '1',nameUtf8: 'A',extensionId: 'a'}]",
          "INFO host", "INFO VantrellSetMenu() callback returned: VantrellErrorCode_setMenuCallbackNotFound",
          "DEBUG VantrellRequestStateChange() callback called. Extension: a, objStateData.change: VantrellLoseFocus",
          "DEBUG VantrellRequestStateChange() callback returned: <object><property id=\"status\"><string>"
          "VantrellRequestResultUnknown</string></property></object>",
          "DEBUG VantrellEvalScriptFn() callback called. EngineId: engine, Script: 100%",
          "DEBUG VantrellEvalScriptFn() callback returned: VantrellErrorCode_success",
          "DEBUG outResult value of VantrellEvalScript() : 100%"));
}

TEST_F(Callbacks, NeverReadATextThatTheHostDidNotWrite) {
  m_host.EvalScript.Answer(9);
  m_host.GetWindowTitle.Answer(0);
  const char* const wild = reinterpret_cast<const char*>(1);
  const char* text = wild;
  EXPECT_EQ(Host().EvalScript("engine", "script", &text), 9);
  EXPECT_EQ(Host().GetWindowTitle("id", &text), 0);
  EXPECT_TRUE(text == wild);
}

}  // namespace
}  // namespace tovi
