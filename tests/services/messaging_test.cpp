#include <future>

#include "services/messaging/messaging_service.h"
#include "services/proxy/proxy_service.h"
#include "support/core_fixture.h"
#include "support/stand_in.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

class Messaging : public CoreFixture {
 protected:
  IBorvixService& Start() { return *Register(services::borvix::CreateBorvixService()); }

  static void Hear(const BorvixMessageRecord& message, void* self) {
    static_cast<Messaging*>(self)->m_heard.push_back(message.type + '|' + message.appId + '|' + message.payload);
  }

  StandIn m_controller{kControlLibrary};
  StandIn m_dispatcher{kMessageLibrary};
  std::vector<std::string> m_heard;
};

TEST_F(Messaging, DeliversOnceToEachListenerOfTheType) {
  IBorvixService& service = Start();
  EXPECT_TRUE(service.AddMessageListener("a", Hear, this));
  EXPECT_TRUE(service.AddMessageListener("a", Hear, this));
  EXPECT_TRUE(service.RemoveMessageListener("never added", Hear, this));
  EXPECT_FALSE(service.AddMessageListener(nullptr, Hear, this));
  EXPECT_FALSE(service.RemoveMessageListener("a", nullptr, this));

  EXPECT_TRUE(service.DispatchMessage({.type = "a", .payload = "aGk="}, false));
  EXPECT_TRUE(service.DispatchMessage({.type = "b", .payload = "unheard"}, false));
  EXPECT_TRUE(service.DispatchMessage({.type = "a", .payload = "aGkAY3V0"}, true));
  EXPECT_TRUE(service.DispatchMessage({.type = "a"}, false));
  m_dispatcher.Settle();
  m_dispatcher->Refuse("IsSuiteMessage", 1);
  service.DispatchMessage({.type = "a", .payload = "not read"}, false);
  m_dispatcher.Settle();
  service.RemoveMessageListener("a", Hear, this);
  service.DispatchMessage({.type = "a"}, false);
  m_dispatcher.Settle();

  EXPECT_THAT(m_heard, ElementsAre("a|TEST|aGk=", "a|TEST|hi", "a|TEST|", "a|TEST|"));
}

TEST_F(Messaging, OutlivesAListenerThatThrows) {
  IBorvixService& service = Start();
  service.AddMessageListener(
      "a", [](const BorvixMessageRecord&, void*) { throw 1; }, nullptr);
  service.AddMessageListener("b", Hear, this);
  for (const char* type : {"a", "b"}) service.DispatchMessage({.type = type}, false);
  m_dispatcher.Settle();
  EXPECT_THAT(m_heard, SizeIs(1));
  EXPECT_THAT(m_log.Lines(), Contains("ERROR Received Exception in DispatchBorvixMessageTask"));
}

TEST_F(Messaging, WaitsForReadinessOnlyOnceAndThenLetsTheSendDecide) {
  m_dispatcher->Refuse("IsReady", 1);
  IBorvixService& service = Start();
  EXPECT_TRUE(service.DispatchMessage({.type = "a"}, false));
  m_dispatcher->Refuse("Send", 9);
  EXPECT_FALSE(service.DispatchMessage({.type = "a"}, false));

  EXPECT_THAT(m_dispatcher.Calls("IsReady"), SizeIs(6));
  EXPECT_THAT(m_log.Lines(), Contains("INFO BorvixService IBorvixMessageDispatcher not ready, wait").Times(5));
  EXPECT_THAT(m_log.Lines(), Contains("ERROR BorvixService sends Borvix message a failed with error code 9"));
}

TEST_F(Messaging, HalfWorksWithOnlyOneOfItsLibraries) {
  m_controller->Refuse("GetInstance", 4);
  IBorvixService& sender = Start();
  EXPECT_FALSE(sender.IsAppInstalled("notes-1.0") || sender.LaunchApp("notes-1.0", false, ""));
  EXPECT_THAT(sender.GetTargetSpecifiers(), IsEmpty());
  EXPECT_EQ(sender.GetAppPath("notes-1.0"), "");
  EXPECT_TRUE(sender.DispatchMessage({.type = "a"}, false));
  Stop();

  m_controller->Refuse("GetInstance", 0);
  m_dispatcher->Refuse("GetInstance", 5);
  IBorvixService& asker = Start();
  EXPECT_TRUE(asker.IsAppInstalled("notes-1.0"));
  EXPECT_FALSE(asker.DispatchMessage({.type = "a"}, false));
  EXPECT_THAT(m_log.Lines(),
              IsSupersetOf({"ERROR BorvixService creates IBorvixController failed with error code 4",
                            "ERROR BorvixService creates IBorvixMessageDispatcher failed with error code 5"}));
}

TEST_F(Messaging, SharesTheLibrariesWithTheHostAndGivesAllBack) {
  IBorvixService& service = Start();
  const VCPtr<IBorvixService> second = services::borvix::CreateBorvixService();
  second->Activate(Context());
  second->Deactivate(Context());
  EXPECT_THAT(
      m_log.Lines(),
      AllOf(Contains("INFO IBorvixController already configured with groupName , sourceSpecifier "),
            Contains(StartsWith("INFO IBorvixMessageDispatcher already configured with appId TEST, appVersion "))));

  service.GetTargetSpecifiers();
  service.GetAppPath("notes-1.0");
  service.GetAppPath("unknown");
  Stop();
  EXPECT_THAT(m_controller.Calls("Release"),
              ElementsAre("ReleaseInstance()", "ReleaseTargetSpecifiers()", "ReleasePath()", "ReleaseInstance()"));
  EXPECT_THAT(m_dispatcher.Calls("Re"),
              ElementsAre("RemoveListener()", "ReleaseInstance()", "RemoveListener()", "ReleaseInstance()"));
}

class Proxy : public Messaging {
 protected:
  void StartProxy() {
    Start();
    m_proxy = Register(services::vantrell::CreateProxyService());
  }

  std::string Credentials() {
    std::string userName, password;
    return m_proxy->GetProxyCredentials(userName, password) ? userName + ':' + password : "none";
  }

  VCPtr<IProxyService> m_proxy;
};

TEST_F(Proxy, AsksNothingWhileTheBackgroundServiceIsNotRunning) {
  StartProxy();
  EXPECT_EQ(Credentials(), "none");
  Stop();
  EXPECT_THAT(m_dispatcher.Calls("Send"), IsEmpty());
  EXPECT_THAT(m_log.Lines(), Contains("INFO Corlo Quenlow Service is not running!"));
}

TEST_F(Proxy, GivesUpOnAnOpenRequestButWakesAReaderWithItsAnswer) {
  PlayBackgroundService(m_controller, m_dispatcher, ProxyResponse("robin", "secret"));
  m_dispatcher->HoldAnswers(true);
  StartProxy();
  m_dispatcher.WaitForCall("Send");
  EXPECT_THAT(
      m_dispatcher.Calls("Send"),
      ElementsAre(
          AllOf(StartsWith(
                    "Send(borvix.SuiteMessage.qorv.app.ProxySettingsRequest, <?xml version=\"1.0\" encoding=\"utf-8\"?>"
                    "<request><type>qorv.app.ProxySettingsRequest</type><requestid>"),
                EndsWith("</requestid></request>)"))));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Credentials(), "none");
  EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));

  // On a loaded machine the reader's half second may pass first, so it asks until it is answered.
  auto reader = std::async(std::launch::async, [&] {
    std::string credentials = "none";
    for (int tries = 0; tries < 60 && credentials == "none"; ++tries) credentials = Credentials();
    return credentials;
  });
  EXPECT_TRUE(PumpUntil([&] {
    m_dispatcher.Settle();
    return reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  EXPECT_EQ(reader.get(), "robin:secret");
}

TEST_F(Proxy, TakesEveryAnswerUnaskedAndLogsNoPassword) {
  StartProxy();
  const std::string usable = ProxyResponse("a&amp;b", "hunter2");
  for (const auto& [response, expected] : std::initializer_list<std::pair<std::string, const char*>>{
           {usable, "a&b:hunter2"},
           {ProxyResponse("", "hunter2"), "none"},
           {ProxyResponse("robin", ""), "robin:"},
           {ProxyResponse("robin", "hunter2&"), "none"},
           {usable, "a&b:hunter2"},
           {ProxyResponse("robin", "hunter2\xff\xff\xff\xff"), "none"},
           {"<response><preferences><proxyuser>robin</proxyuser></preferences></response>", "none"}}) {
    Get<IBorvixService>()->DispatchMessage(
        {.type = "borvix.SuiteMessage.qorv.app.ProxySettingsResponse", .payload = response}, false);
    m_dispatcher.Settle();
    EXPECT_EQ(Credentials(), expected) << response;
  }
  EXPECT_THAT(m_log.Lines(), testing::Each(Not(AnyOf(HasSubstr("hunter2"), HasSubstr("XPATH")))));
}

TEST_F(Proxy, KeepsTheMessagingServiceUntilItsRequestHasEnded) {
  PlayBackgroundService(m_controller, m_dispatcher, ProxyResponse("robin", "secret"));
  m_controller->Block("IsAppRunning", true);
  StartProxy();
  m_controller.WaitForCall("IsAppRunning");

  // The reader's wait gives deactivation the time to go ahead, if it would.
  const auto release = std::async(std::launch::async, [&] {
    Credentials();
    m_controller->Block("IsAppRunning", false);
  });
  Stop();
  EXPECT_THAT(m_dispatcher.Calls("Send"), SizeIs(1));
}

}  // namespace
}  // namespace tovi
