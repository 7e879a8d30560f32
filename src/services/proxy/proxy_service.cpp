/*
 * Asks a background application once for the proxy's user name and password, and hands them to
 * callers that may have to wait for the answer. Activation registers the response listener and
 * starts a thread that sends the request. The response comes through OnProxySettingsResponse to
 * Answer, which stores it and wakes the waiters; when nothing could be sent, CloseRequest wakes
 * them without it.
 */
#include "services/proxy/proxy_service.h"

#include <optional>

#include "foundation/thread/monitor.h"
#include "foundation/thread/thread.h"
#include "foundation/xml/xpath.h"
#include "services/messaging/messaging_service.h"

namespace tovi::services::vantrell {
namespace {

constexpr char kBackgroundService[] = "zezizerezuvuvudorav";
constexpr char kRequestType[] = "borvix.SuiteMessage.qorv.app.ProxySettingsRequest";
constexpr char kResponseType[] = "borvix.SuiteMessage.qorv.app.ProxySettingsResponse";
constexpr char kRequestPayload[] =
    R"(<?xml version="1.0" encoding="utf-8"?><request><type>qorv.app.ProxySettingsRequest</type>)"
    "<requestid>5e0c9b7a-41d3-4f86-b2a9-73c1d08e6f54</requestid></request>";
constexpr double kLongestWaitSeconds = 0.5;

struct Credentials {
  std::string userName, password;
};

std::optional<Credentials> ReadCredentials(const std::string& payload) {
  auto* response = New<xml::XPathEvaluator>(payload.c_str(), xml::Confidential::kYes);
  const IVCString* userName = response->First("/response/preferences/proxyuser")->StringValue();
  const IVCString* password = response->First("/response/preferences/proxypassword")->StringValue();
  // An empty password is accepted, an empty user name is not. Both are copied into std::string, so
  // the result outlasts the pool that the caller has opened.
  if (IsNullOrEmpty(userName) || !password) return std::nullopt;
  return Credentials{userName->ToUTF8(), password->ToUTF8()};
}

class ProxyService final : public IProxyService {
 public:
  void Activate(IServiceContext* context) override {
    m_messaging = context->Get<IBorvixService>();
    m_messaging->Reserve(kResponseType);
    // Registered before the thread starts, so that even the fastest response finds its listener.
    m_messaging->AddMessageListener(kResponseType, OnProxySettingsResponse, this);
    StartRequestThread();
  }

  void Deactivate(IServiceContext*) override {
    m_messaging->RemoveMessageListener(kResponseType, OnProxySettingsResponse, this);
    // The thread uses m_messaging, so it has to end before that is reset. There is no thread when
    // its creation failed.
    if (m_requestThread) m_requestThread->Join();
    m_requestThread.Reset();
    m_messaging.Reset();
    // Drops the stored credentials and wakes a caller that is still waiting.
    Answer(std::nullopt);
  }

  bool GetProxyCredentials(std::string& outUserName, std::string& outPassword) override {
    VCSynchronized lock(this);
    // The wait gives up the monitor, which Answer needs to store the credentials. A request that
    // was sent but not answered stays open, so later calls wait anew.
    if (m_isRequestOpen) lock.WaitFor(kLongestWaitSeconds);
    if (!m_credentials) return false;
    outUserName = m_credentials->userName;
    outPassword = m_credentials->password;
    return true;
  }

 private:
  // The service outlives it, because deactivation waits for its thread.
  struct ProxySettingRequestor {
    ProxyService& service;

    void operator()() const {
      // Stays false when Run throws, so that case closes the request too. After a successful send
      // it is left open for Answer to close.
      bool isSent = false;
      Guarded("ProxySettingRequestor", [&] { isSent = Run(); });
      if (!isSent) service.CloseRequest();
    }

    bool Run() const {
      IBorvixService& messaging = *service.m_messaging;
      if (messaging.IsAppRunning(kBackgroundService))
        return messaging.DispatchMessage({.type = kRequestType, .payload = kRequestPayload}, false);
      VCLog::Info("Corlo Quenlow Service is not running!");
      return false;
    }
  };

  void StartRequestThread() {
    // Set before the thread exists: set afterwards, it could undo the CloseRequest of a thread
    // that was already done.
    m_isRequestOpen = true;
    try {
      m_requestThread = Thread::CreateNamed(ProxySettingRequestor{*this}, "ProxySettingRequestThread"_s);
    } catch (...) {
      CloseRequest();
      VCLog::Error("Failed to send proxy setting request");
    }
  }

  // Static, because a callback is a plain function pointer; the service comes back as the context
  // given to AddMessageListener.
  static void OnProxySettingsResponse(const BorvixMessageRecord& message, void* service) {
    std::optional<Credentials> credentials;
    try {
      const PoolScope pool;
      credentials = ReadCredentials(message.payload);
    } catch (...) {
      VCLog::Error("Failed to call proxy setting callback");
    }
    // Reached after a failure too: a response that cannot be read replaces earlier credentials
    // with none.
    static_cast<ProxyService*>(service)->Answer(std::move(credentials));
  }

  void Answer(std::optional<Credentials> credentials) {
    // CloseRequest enters the same monitor again while this holds it, so a waiter sees the new
    // credentials and the closed request together.
    const VCSynchronized lock(this);
    m_credentials = std::move(credentials);
    CloseRequest();
  }

  // Credentials that have come unasked meanwhile stay.
  void CloseRequest() {
    VCSynchronized lock(this);
    m_isRequestOpen = false;
    lock.NotifyAll();
  }

  VCPtr<IBorvixService> m_messaging;
  VCPtr<IVCThread> m_requestThread;
  // These two are guarded by this object's monitor.
  bool m_isRequestOpen = false;
  std::optional<Credentials> m_credentials;
};

}  // namespace

VCPtr<IProxyService> CreateProxyService() { return Make<ProxyService>(); }

}  // namespace tovi::services::vantrell
