// What the HTML front end does not show of the commands that reach the host and the core's services.
#include "commands/command_fixture.h"
#include "commands/event_commands.h"
#include "commands/host_queries.h"
#include "commands/job_commands.h"
#include "commands/system_commands.h"
#include "foundation/data/json.h"

namespace tovi::commands {
namespace {

using namespace test;
using namespace testing;

using HostCommands = CommandFixture;

TEST_F(HostCommands, ChecksTheContextThenTheInputsThenTheServices) {
  const auto locator = services::core::ServiceLocator::Create();
  const auto create = [](IServiceContext* context, IVCString* id, IVCString* type) {
    return [=] { New<CmdGetSystemPathImpl>(context, id, type); };
  };

  EXPECT_THAT(create(nullptr, nullptr, nullptr), Fails(24, "context not set"));
  EXPECT_THAT(create(locator, nullptr, nullptr), Fails(24, "extensionId not set"));
  EXPECT_THAT(create(locator, "a"_s, ""_s), Fails(24, "type not set"));
  EXPECT_THAT(create(locator, "a"_s, "x"_s), Fails(38, StartsWith("Service not found")));
}

TEST_F(HostCommands, WritesTheCapabilitiesAsXml) {
  EXPECT_EQ(Text(Run<CmdGetHostCapabilitiesImpl>("a"_s)->GetResult()),
            R"(<capabilities><capability name="EXTENDED_PANEL_MENU" value="true"/>)"
            R"(<capability name="EXTENDED_PANEL_ICONS" value="true"/>)"
            R"(<capability name="DELEGATE_PYM_ENGINE" value="false"/>)"
            R"(<capability name="SUPPORT_HTML_EXTENSIONS" value="true"/>)"
            R"(<capability name="DISABLE_DERVANE_EXTENSIONS" value="false"/></capabilities>)");
}

// The JSON answer is written without a map, and must keep the map's order of keys that it had with one.
TEST_F(HostCommands, WritesTheCapabilitiesAsTheJsonOfTheirMap) {
  constexpr std::pair<const char*, bool VantrellHostCapabilities::*> kFlags[] = {
      {"EXTENDED_PANEL_MENU", &VantrellHostCapabilities::EXTENDED_PANEL_MENU},
      {"EXTENDED_PANEL_ICONS", &VantrellHostCapabilities::EXTENDED_PANEL_ICONS},
      {"DELEGATE_PYM_ENGINE", &VantrellHostCapabilities::DELEGATE_PYM_ENGINE},
      {"SUPPORT_HTML_EXTENSIONS", &VantrellHostCapabilities::SUPPORT_HTML_EXTENSIONS},
      {"DISABLE_DERVANE_EXTENSIONS", &VantrellHostCapabilities::DISABLE_DERVANE_EXTENSIONS},
  };
  for (int bits = 0; bits < 1 << std::size(kFlags); ++bits) {
    VantrellHostCapabilities capabilities = {};
    IVCMutableMap* map = MutableMap::New();
    for (int i = 0; i < static_cast<int>(std::size(kFlags)); ++i) {
      capabilities.*kFlags[i].second = bits >> i & 1;
      map->Add(VCString::FromUTF8(kFlags[i].first), Bool::ValueOf(capabilities.*kFlags[i].second));
    }
    EXPECT_EQ(CapabilitiesToJson(capabilities), VCJSON::Serialize(map)->ToUTF8()) << bits;
  }
}

TEST_F(HostCommands, TheHostCountsAsOfflineWhenAPreferenceSaysSo) {
  AddRecord("a");
  EXPECT_THAT([&] { New<CmdGetHostEnvironmentImpl>(Context(), "a"_s)->IsAppOffline(); }, Fails(24, _));
  EXPECT_FALSE(Run<CmdGetHostEnvironmentImpl>("a"_s)->IsAppOffline()->BoolValue());

  m_host.registry.Set(L"SOFTWARE\\Corlo", L"CorloOnlineDefault", L"0");
  const auto* environment = Run<CmdGetHostEnvironmentImpl>("a"_s);

  EXPECT_TRUE(environment->IsAppOffline()->BoolValue());
  EXPECT_TRUE(environment->IsAppOnline()->BoolValue());
  EXPECT_EQ(Text(environment->GetBaseFontSize()), "12");
}

TEST_F(HostCommands, RefusesAnUnknownPathTypeAndReportsABrowserThatDoesNotStart) {
  const PrivateRegistry noBrowser(HKEY_CLASSES_ROOT);
  AddRecord("a");

  EXPECT_THAT(Running<CmdGetSystemPathImpl>("a"_s, "vantrellUserDataPath"_s),
              Fails(24, "GetSystemPath: Unknown path type <vantrellUserDataPath>"));
  EXPECT_THAT(Running<CmdLaunchBrowserImpl>("a"_s, "http://example.com"_s), Fails(38, "Launch Browser failed"));
}

TEST_F(HostCommands, AddsAndRemovesAJobOnce) {
  const auto add = Running<CmdAddJobImpl>("a"_s, "owner"_s, "job"_s, "title"_s, "fourth"_s, nullptr);
  const auto remove = [&] { return RunCommand<CmdRemoveJobImpl>(Context(), "a"_s, "job"_s); };

  add();
  const job::IJob* job = Get<IJobManager>()->HasJob("job"_s);
  EXPECT_EQ(Text(job), "Job job from owner: title");
  EXPECT_EQ(Text(job->GetFourthText()), "fourth");
  EXPECT_THAT(add, Fails(38, "A job with the given id (job) already exists"));

  EXPECT_EQ(remove(), 0);
  EXPECT_EQ(remove(), 38);
}

TEST_F(HostCommands, HandsOutTheEventsThatStartedAnExtensionOnce) {
  m_host.Install(Manifest("a").StartOn("wake"));
  Register(services::vantrell::CreateLocalizationService());
  Register(extension::CreateExtensionRegistry());
  AddRecord("a");
  Register(vantrell::application::CreateExtensionLoadService([](const char*) { return 0; }));

  Run<CmdDispatchEventImpl>("b"_s, "wake"_s, "APPLICATION"_s, "app"_s, "b"_s, nullptr);
  PumpPending();

  EXPECT_EQ(Run<CmdCheckStartOnEventImpl>("a"_s)->GetResult()->Count(), 1);
  EXPECT_EQ(Run<CmdCheckStartOnEventImpl>("a"_s)->GetResult()->Count(), 0);
}

}  // namespace
}  // namespace tovi::commands
