/*
 * Keeps the two library singletons between activation and deactivation, sends messages through one
 * and asks the other about applications. An incoming message goes from MyMessageListener to
 * OnMessageReceived, which posts a task; the task calls Deliver, which runs the callbacks
 * registered for the type. The singletons sit in atomic pointers and a call works on its own
 * share, while the listener map has no lock and is left to the UI thread.
 */
#include "services/messaging/messaging_service.h"

#include <atomic>
#include <map>
#include <set>

#include "core/events/task_queue.h"
#include "core/host/environment.h"
#include "foundation/base/win32.h"
#include "foundation/util/base64.h"
#include "services/messaging/borvix_libraries.h"

namespace tovi::services::borvix {
namespace {

// Sleeps at most 5 times 50 ms, so 250 ms, and returns whether or not the dispatcher is ready;
// DispatchMessage then tries to send anyway. One that is ready at once costs no sleep.
void WaitUntilReady(api5::IBorvixMessageDispatcher& dispatcher) {
  constexpr int kMostWaits = 5;
  constexpr DWORD kWaitMilliseconds = 50;
  for (int waits = 0; !dispatcher.IsReady() && waits < kMostWaits; ++waits) {
    VCLog::Info("BorvixService IBorvixMessageDispatcher not ready, wait");
    Sleep(kWaitMilliseconds);
  }
}

// The library's message is read into a record before OnMessage returns, and the later steps work
// on that record alone.
class MyMessageListener final : public api5::IBorvixMessageListener {
 public:
  explicit MyMessageListener(IBorvixService& service) : m_service(service) {}

  void OnMessage(const api5::BorvixMessage& message) override {
    GuardedInPool("MyMessageListener::OnMessage", [&] { m_service.OnMessageReceived(ReadMessage(message)); });
  }

 private:
  // A plain reference is enough, as the listener is a member of the service that it refers to.
  IBorvixService& m_service;
};

class BorvixService final : public IBorvixService {
 public:
  void Activate(IServiceContext* context) override {
    m_taskQueue = context->Get<IAsyncEventManager>();
    const IEnvironment* environment = context->Get<IEnvironment>();
    m_controller = OpenController();
    m_dispatcher = OpenDispatcher(environment->GetAppId()->ToUTF8(), environment->GetAppVersion()->ToUTF8());
    // The task queue is set before this, because a message may arrive as soon as the listener is
    // added. Without a dispatcher, activation still completes.
    if (const auto dispatcher = m_dispatcher.load()) dispatcher->AddListener(&m_messageListener);
    m_active = true;
  }

  void Deactivate(IServiceContext*) override {
    // Cleared first, so a Deliver whose callback has led here calls no further listener when its
    // loop goes on.
    m_active = false;
    m_controller.store(nullptr);
    // The exchange empties the field and hands over its share in one step: later sends find
    // nothing, while the listener is still taken off the same dispatcher.
    if (const auto dispatcher = m_dispatcher.exchange(nullptr)) dispatcher->RemoveListener(&m_messageListener);
    m_listeners.clear();
  }

  bool AddMessageListener(const char* type, MessageListenerCallback callback, void* context) override {
    if (!type || !callback) return false;
    // The set holds pairs, so one callback with two contexts counts as two listeners.
    m_listeners[type].emplace(callback, context);
    return true;
  }

  bool RemoveMessageListener(const char* type, MessageListenerCallback callback, void* context) override {
    if (!type || !callback) return false;
    if (const auto found = m_listeners.find(type); found != m_listeners.end()) {
      found->second.erase({callback, context});
      if (found->second.empty()) m_listeners.erase(found);
    }
    // True also when the pair was never added.
    return true;
  }

  void Reserve(const char* type) override { m_reserved.insert(type); }
  bool IsReserved(const std::string& type) const override { return m_reserved.contains(type); }

  bool DispatchMessage(const BorvixMessageRecord& message, bool decodePayload) override {
    const auto dispatcher = m_dispatcher.load();
    if (!dispatcher) return false;
    // Only the first caller that has a dispatcher waits, since exchange answers false once. A
    // second thread that comes during the wait sends at once, and deactivation does not reset the
    // flag.
    if (!m_hasWaited.exchange(true)) WaitUntilReady(*dispatcher);

    const int code = SendSuiteMessage(*dispatcher, message.type,
                                      decodePayload ? VCBase64::Decode(message.payload) : message.payload);
    if (code != api5::kSuccess)
      VCLog::Error("BorvixService sends Borvix message %s failed with error code %d", message.type, code);
    return code == api5::kSuccess;
  }

  void OnMessageReceived(BorvixMessageRecord message) override {
    m_taskQueue->PostTask(Make<DispatchBorvixMessageTask>(this, std::move(message)));
  }

  std::vector<std::string> GetTargetSpecifiers() override {
    const auto controller = m_controller.load();
    char** specifiers = nullptr;
    size_t count = 0;
    if (!controller || !controller->GetTargetSpecifiers(&specifiers, &count)) return {};
    // Runs after the return value has been built, so the strings are copied before the library
    // takes its array back. A call that failed has returned already and releases nothing.
    const Finally release([&] { controller->ReleaseTargetSpecifiers(specifiers, count); });
    return {specifiers, specifiers + count};
  }

  bool LaunchApp(const std::string& targetSpecifier, bool focus, const std::string& commandLine) override {
    const auto controller = m_controller.load();
    return controller && controller->LaunchApp(targetSpecifier.c_str(), focus, commandLine.c_str());
  }

  bool IsAppRunning(const std::string& targetSpecifier) override {
    const auto controller = m_controller.load();
    return controller && controller->IsAppRunning(targetSpecifier.c_str());
  }

  bool IsAppInstalled(const std::string& targetSpecifier) override {
    const auto controller = m_controller.load();
    return controller && controller->IsAppInstalled(targetSpecifier.c_str());
  }

  std::string GetAppPath(const std::string& targetSpecifier) override {
    const auto controller = m_controller.load();
    char* path = nullptr;
    if (!controller || !controller->GetAppPath(targetSpecifier.c_str(), &path)) return {};
    // The path is copied into the answer before this gives it back to the library.
    const Finally release([&] { controller->ReleasePath(path); });
    return path;
  }

 private:
  using Listeners = std::set<std::pair<MessageListenerCallback, void*>>;

  class DispatchBorvixMessageTask final : public ITask {
   public:
    DispatchBorvixMessageTask(BorvixService* service, BorvixMessageRecord message)
        : m_service(service), m_message(std::move(message)) {}

    void Run() override {
      // Nothing that a listener throws gets past the task to the queue that runs it.
      try {
        m_service->Deliver(m_message);
      } catch (...) {
        VCLog::Error("Received Exception in DispatchBorvixMessageTask");
      }
    }

   private:
    // Keeps the service alive until the queued task has run, even when deactivation comes first;
    // Deliver then finds no listeners.
    const VCPtr<BorvixService> m_service;
    const BorvixMessageRecord m_message;
  };

  void Deliver(const BorvixMessageRecord& message) const {
    const auto found = m_listeners.find(message.type);
    if (found == m_listeners.end()) return;
    // Walks a copy, since a callback may add or remove listeners, which could otherwise invalidate
    // the set or `found` during the loop.
    for (const auto& [callback, context] : Listeners(found->second)) {
      // A listener may terminate the library, and with it the services that the later ones belong to.
      if (m_active) callback(message, context);
    }
  }

  // A call that another thread has under way keeps its singleton past deactivation.
  std::atomic<std::shared_ptr<api5::IBorvixController>> m_controller;
  std::atomic<std::shared_ptr<api5::IBorvixMessageDispatcher>> m_dispatcher;
  std::atomic<bool> m_hasWaited = false;
  VCPtr<IAsyncEventManager> m_taskQueue;
  MyMessageListener m_messageListener{*this};
  bool m_active = false;
  std::map<std::string, Listeners> m_listeners;
  std::set<std::string> m_reserved;  // Only read after activation.
};

}  // namespace

VCPtr<IBorvixService> CreateBorvixService() { return Make<BorvixService>(); }

}  // namespace tovi::services::borvix
