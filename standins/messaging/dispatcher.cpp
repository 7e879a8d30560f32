// A stand-in for BorvixMessage5.dll: every message that is sent comes back to the listeners of the same process.
//
// Subjects of SetAnswer: a message type that ends in "Request". Such a message is then followed by one whose type ends
// in "Response" instead, with the text as its payload. That is how a test plays the background service.

#include <cstring>
#include <set>
#include <string_view>

#include "singleton.h"

using namespace corlo::borvix::api5;
using namespace standin;

namespace {

struct Application final : EndPoint {
  std::string id, version;

  void Destroy() override { delete this; }
};

struct Message final : SuiteMessage {
  std::string type, payload;
  Application source;

  size_t GetTypeSize() const override { return type.size() + 1; }
  void GetType(char* buffer) const override { std::strcpy(buffer, type.c_str()); }
  size_t GetAppIdSize() const override { return source.id.size() + 1; }
  void GetAppId(char* buffer) const override { std::strcpy(buffer, source.id.c_str()); }
  size_t GetAppVersionSize() const override { return source.version.size() + 1; }
  void GetAppVersion(char* buffer) const override { std::strcpy(buffer, source.version.c_str()); }
  MessageScope GetScope() const override { return MessageScope::kGlobal; }

  void Destroy() override { delete this; }
  void SetSource(const EndPoint& endPoint) override { source = static_cast<const Application&>(endPoint); }
  void SetPayload(const char* text) override { payload = text; }
  size_t GetPayloadSize() const override { return payload.size() + 1; }
  void GetPayload(char* buffer) const override { std::strcpy(buffer, payload.c_str()); }
};

class Dispatcher final : public IBorvixMessageDispatcher {
 public:
  int Send(const SuiteMessage& suiteMessage) override {
    Message message = static_cast<const Message&>(suiteMessage);
    if (const int refusal = Enter(__func__, message.type.c_str(), message.payload.c_str())) return refusal;
    Deliver(message);

    constexpr std::string_view kRequest = "Request";
    if (const Answer answer = AnswerTo(message.type); answer.text && message.type.ends_with(kRequest)) {
      message.type.replace(message.type.size() - kRequest.size(), kRequest.size(), "Response");
      message.payload = *answer.text;
      Deliver(message);
    }
    return 0;
  }

  void AddListener(IBorvixMessageListener* listener) override {
    Enter(__func__);
    const std::lock_guard lock(m_mutex);
    m_listeners.insert(listener);
  }

  void RemoveListener(IBorvixMessageListener* listener) override {
    Enter(__func__);
    const std::lock_guard lock(m_mutex);
    m_listeners.erase(listener);
  }

  EndPoint* GetEndPoint() override {
    const char *id, *version;
    IBorvixMessageDispatcher_GetConfig(&id, &version);
    auto* application = new Application;
    application->id = id;
    application->version = version;
    return application;
  }

  bool IsReady() override { return !Enter(__func__); }

 private:
  void Deliver(const Message& message) {
    Later([this, message] {
      const std::lock_guard lock(m_mutex);
      for (IBorvixMessageListener* listener : m_listeners) listener->OnMessage(message);
    });
  }

  std::mutex m_mutex;
  std::set<IBorvixMessageListener*> m_listeners;
};

Singleton<Dispatcher> g_dispatcher;

}  // namespace

namespace corlo::borvix::api5 {

STANDIN_API int IBorvixMessageDispatcher_SetConfig(const char* appId, const char* appVersion) {
  return g_dispatcher.SetConfig(appId, appVersion);
}

STANDIN_API int IBorvixMessageDispatcher_GetConfig(const char** outAppId, const char** outAppVersion) {
  return g_dispatcher.GetConfig(outAppId, outAppVersion);
}

STANDIN_API int IBorvixMessageDispatcher_GetInstance(IBorvixMessageDispatcher** outDispatcher) {
  return g_dispatcher.GetInstance(outDispatcher);
}

STANDIN_API int IBorvixMessageDispatcher_ReleaseInstance() { return g_dispatcher.ReleaseInstance(); }

STANDIN_API SuiteMessage* SuiteMessage_Create(const char* type) {
  auto* message = new Message;
  message->type = type;
  return message;
}

STANDIN_API bool SuiteMessage_IsSuiteMessage(const BorvixMessage*) { return !Enter("IsSuiteMessage"); }

}  // namespace corlo::borvix::api5
