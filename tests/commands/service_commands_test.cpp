#include "commands/command_fixture.h"
#include "commands/host_queries.h"
#include "commands/identity_commands.h"
#include "commands/messaging_commands.h"
#include "support/stand_in.h"

namespace tovi::commands {
namespace {

using namespace test;
using testing::ElementsAre;

class ServiceCommands : public CommandFixture {
 protected:
  void SetUp() override {
    Register(services::borvix::CreateBorvixService());
    Register(services::vantrell::CreateOLKService());
  }

  StandIn m_identity{kIdentityLibrary};
  StandIn m_controller{kControlLibrary};
  StandIn m_dispatcher{kMessageLibrary};
};

TEST_F(ServiceCommands, RefuseMissingInputsBeforeAnyLibraryIsCalled) {
  IVCString *x = Str("x"), *empty = Str(""), *null = nullptr;
  for (const auto& [run, message] : std::initializer_list<std::pair<std::function<void()>, const char*>>{
           {Running<CmdOLKConnectImpl>(empty), "CmdOLKConnectImpl, extensionID not specified"},
           {Running<CmdOLKConnectWithEndpointImpl>(x, empty),
            "CmdOLKConnectWithEndpointImpl, olkEndpoint not specified"},
           {Running<CmdOLKDisconnectImpl>(x, null), "CmdOLKDisconnectImpl, olkRef not specified"},
           {Running<CmdOLKFetchAccessTokenImpl>(x, x, x, null, x, x, x), "OLKService, inClientSecret not specified"},
           {Running<CmdOLKFetchContinueTokenImpl>(empty, x, empty, x, x, x, x, x),
            "CmdOLKFetchContinueTokenImpl, bearerToken not specified"},
           {Running<CmdOLKLogoutUserImpl>(x, x, null, x), "OLKService, inUserAccountGUID not specified"},
           {Running<CmdOLKSetProxyCredentialsImpl>(x, Str("  "), x),
            "CmdOLKSetProxyCredentialsImpl, proxyUsername not specified"},
           {Running<CmdBorvixDispatchMessageImpl>(x, null), "CmdBorvixDispatchMessageImpl, data not specified"},
           {Running<CmdBorvixLaunchAppImpl>(x, empty, x), "CmdBorvixLaunchAppImpl, focus not specified"},
           {Running<CmdBorvixLaunchAppImpl>(x, x, null), "CmdBorvixLaunchAppImpl, cmdLine not specified"}})
    EXPECT_THAT(run, Fails(VantrellErrorCode_invalidParam, message));
  EXPECT_THAT(m_identity.Calls(), ElementsAre());
}

TEST_F(ServiceCommands, NameAMissingContextOrServiceInTheirOwnWords) {
  const VCPtr<IServiceContext> bare = services::core::ServiceLocator::Create();
  IVCString* x = Str("x");
  const auto in = [](IServiceContext* context, auto command) { return [=] { command(context); }; };
  for (const auto& [run, code, message] : std::initializer_list<std::tuple<std::function<void()>, int, const char*>>{
           {in(nullptr, [](auto* context) { RunChecked<CmdBorvixGetTargetSpecifiersImpl>(context); }),
            VantrellErrorCode_invalidParam, "CmdBorvixGetTargetSpecifiersImpl, context not set"},
           {in(bare, [=](auto* context) { RunChecked<CmdOLKLogoutUserImpl>(context, x, x, x, x); }),
            VantrellErrorCode_internalError, "Failed to retrieve OLKService"},
           {in(bare, [=](auto* context) { RunChecked<CmdOLKFetchUserProfileDataImpl>(context, x, x, x); }),
            VantrellErrorCode_internalError, "Failed to retrieve OLKService"},
           {in(bare,
               [=](auto* context) {
                 RunChecked<CmdOLKAttemptSSOJumpWorkflowsImpl>(context, x, x, Bool::True(), x, x, x, x, x, x, x, x, x);
               }),
            VantrellErrorCode_internalError, "Failed to retrieve OLKService"},
           {in(bare, [=](auto* context) { RunChecked<CmdGetHostCapabilitiesImpl>(context, x); }),
            VantrellErrorCode_internalError, "appCallbacks is NULL"}})
    EXPECT_THAT(run, Fails(code, message)) << message;
}

TEST_F(ServiceCommands, ReportTheLibrarysRefusalAsTheirResultAndNotAsAFailure) {
  IVCString* reference = Run<CmdOLKConnectImpl>(Str("a"))->GetResult();
  m_identity->Refuse("OLK_fetchAccounts", 7);
  const auto* accounts = Run<CmdOLKFetchAccountsImpl>(reference, Str("a"), Str("client"));
  EXPECT_EQ(accounts->GetStatus(), 7);
  EXPECT_EQ(Text(accounts->GetResult()), "");
  EXPECT_EQ(Run<CmdOLKSetProxyCredentialsImpl>(Str("a"), Str("robin"), Str(""))->GetResult(), 0);
  EXPECT_NE(Run<CmdOLKDisconnectImpl>(Str("a"), Str(""))->GetResult(), 0);
}

TEST_F(ServiceCommands, AnswerByEventsThatEscapeTheCallerAndReportAMissingText) {
  RecordEvents();
  IVCString *id = Str("a<&>"), *x = Str("x"), *reference = Run<CmdOLKConnectImpl>(id)->GetResult();
  m_identity->SetAnswer("OLK_logOutUserForClient", 5, "hi");
  m_identity->SetAnswer("OLK_fetchAccessToken", 6, nullptr);
  m_identity->SetAnswer("OLK_revokeDeviceToken", 7, nullptr);
  Run<CmdOLKLogoutUserImpl>(reference, id, x, x);
  for (const char* scope : {"REVOKED", "REVOKE"})
    Run<CmdOLKFetchAccessTokenImpl>(reference, id, x, x, x, x, Str(scope));
  m_identity.Settle();

  const auto event = [](const std::string& type, const std::string& status, const std::string& details) {
    return "com.corlo.tovi.events.internal.olk." + type + "|TOVI|a<&>|<data><status>" + status + "</status><details>" +
           details + "</details><extensionId>a&lt;&amp;&gt;</extensionId></data>";
  };
  EXPECT_THAT(m_events, ElementsAre(event("LogoutUser", "5", "aGk="), event("FetchAccessTokenWithStatus", "3001", ""),
                                    event("FetchAccessToken", "3001", ""), event("FetchAccessTokenWithStatus", "7", ""),
                                    event("FetchAccessToken", "7", "")));
}

TEST_F(ServiceCommands, SendWhatStandsBetweenTheFirstPayloadMarkers) {
  for (const auto& [data, payload] : {std::pair("<data><payload>aGk=</payload><payload>eA==</payload></data>", "hi"),
                                      {"<payload></payload>", ""},
                                      {"<payload>aGk=", ""},
                                      {"aGk=</payload>", ""},
                                      {"</payload><payload>aGk=</payload>", ""}}) {
    Run<CmdBorvixDispatchMessageImpl>(Str("a"), Str(data));
    EXPECT_EQ(m_dispatcher.Calls("Send").back(), "Send(a, " + std::string(payload) + ")") << data;
  }
}

}  // namespace
}  // namespace tovi::commands
