#include "core/events/event_manager.h"

#include <boost/container/small_vector.hpp>

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/events/task_queue.h"
#include "core/host/c_text.h"
#include "core/host/refusal_log.h"
#include "core/host/request_limits.h"
#include "core/host/waiting_share.h"

namespace tovi::event {
namespace {

constexpr char kKeyForAllEvents[] = "keyForAllEvents";

struct Listener {
  EventListenerCallback callback;
  void* context;

  bool operator==(const Listener&) const = default;
};

uint64_t g_currentDelivery = 0;
uint64_t g_lastDelivery = 0;

void CheckListener(const char* type, EventListenerCallback callback) {
  if (!type || !callback) throw std::invalid_argument("type or event was NULL");
}

void CheckEvent(const Event* event) {
  if (!event || !event->type) throw std::invalid_argument("event or event->type was NULL");
}

// What one page or movie has waiting for the UI thread.
struct SenderShare {
  WaitingShare waiting{limits::kWaitingEventsPerSender, limits::kWaitingEventBytesPerSender};
  RefusalLog refusals;
};

class EventManager final : public IEventManager {
 public:
  void Activate(IServiceContext* context) override {
    m_taskQueue = context->Get<IAsyncEventManager>();
    m_active = true;
  }

  void Deactivate(IServiceContext*) override {
    m_active = false;
    m_listeners.clear();
  }

  void AddEventListener(const char* type, EventListenerCallback callback, void* context) override {
    CheckListener(type, callback);
    m_listeners[type].push_back({callback, context});
  }

  void AddEventListenerForAllEvents(EventListenerCallback callback, void* context) override {
    AddEventListener(kKeyForAllEvents, callback, context);
  }

  void RemoveEventListener(const char* type, EventListenerCallback callback, void* context) override {
    CheckListener(type, callback);
    const auto found = m_listeners.find(std::string_view(type));
    if (found == m_listeners.end()) return;
    std::erase(found->second, Listener{callback, context});
    if (found->second.empty()) m_listeners.erase(found);
  }

  void RemoveEventListenerForAllEvents(EventListenerCallback callback, void* context) override {
    RemoveEventListener(kKeyForAllEvents, callback, context);
  }

  bool DispatchEvent(const Event* event) override {
    CheckEvent(event);
    if (event->scope == VantrellEventScope_Global) return true;
    return Post(Make<DispatchEventTask>(this, *event));
  }

  bool DispatchEventFrom(std::string_view senderId, const Event& event) override {
    CheckEvent(&event);
    if (event.scope == VantrellEventScope_Global) return true;
    SenderShare& share = ShareOf(senderId);
    const VCPtr task = Make<DispatchEventTask>(this, event);
    if (!task->HoldShare(share.waiting)) {
      share.refusals.Refuse("Refused an event of %d bytes from %s, which has %d events of %d bytes waiting",
                            task->Size(), std::string(senderId).c_str(), share.waiting.Count(), share.waiting.Bytes());
      return false;
    }
    share.refusals.EndRun();
    return Post(task);
  }

 private:
  class DispatchEventTask final : public ITask {
   public:
    // The four texts are copied into one block, each ended by its zero.
    DispatchEventTask(EventManager* manager, const Event& event) : m_manager(manager), m_scope(event.scope) {
      const std::initializer_list<std::string_view> texts = {event.type, OrEmpty(event.appId),
                                                             OrEmpty(event.extensionId), OrEmpty(event.data)};
      size_t size = 0;
      for (const std::string_view text : texts) size += text.size() + 1;
      m_texts.reserve(size);
      for (const std::string_view text : texts) m_texts.append(text).push_back('\0');
    }
    // What the share holds is given back when the task ends, whether or not it ran.
    ~DispatchEventTask() override {
      if (m_share) m_share->Give(m_texts.size());
    }

    size_t Size() const { return m_texts.size(); }

    // False when the share has no room for this event.
    bool HoldShare(WaitingShare& share) {
      if (!share.Take(m_texts.size())) return false;
      m_share = &share;
      return true;
    }

    void Run() override {
      try {
        const char* type = m_texts.c_str();
        const char* appId = type + std::strlen(type) + 1;
        const char* extensionId = appId + std::strlen(appId) + 1;
        const char* data = extensionId + std::strlen(extensionId) + 1;
        m_manager->Deliver({type, m_scope, appId, extensionId, data});
      } catch (...) {
        VCLog::Error("Received Exception in DispatchEventTask");
      }
    }

   private:
    const VCPtr<EventManager> m_manager;
    const VantrellEventScope m_scope;
    std::string m_texts;
    WaitingShare* m_share = nullptr;  // The manager's, which the task keeps.
  };

  bool Post(VCPtr<ITask> task) { return m_taskQueue && m_taskQueue->PostTask(std::move(task)); }

  // Kept for the manager's life, one for each sender that has dispatched.
  SenderShare& ShareOf(std::string_view senderId) {
    const std::scoped_lock lock(m_sharesMutex);
    auto found = m_shares.find(senderId);
    if (found == m_shares.end()) found = m_shares.emplace(senderId, std::make_unique<SenderShare>()).first;
    return *found->second;
  }

  void Deliver(const Event& event) const {
    // A copy, since a listener may add or remove listeners; a few fit without an allocation for every event.
    boost::container::small_vector<Listener, 8> listeners;
    for (const std::string_view key : {+kKeyForAllEvents, event.type}) {
      if (const auto found = m_listeners.find(key); found != m_listeners.end())
        listeners.insert(listeners.end(), found->second.begin(), found->second.end());
    }
    // A listener may take the host's messages, and with them deliver other events within this one.
    const uint64_t outer = std::exchange(g_currentDelivery, ++g_lastDelivery);
    const Finally restore([&] { g_currentDelivery = outer; });
    for (const Listener& listener : listeners) {
      // A listener may terminate the library, and with it the services that the later ones belong to.
      if (m_active) listener.callback(&event, listener.context);
    }
  }

  // Kept beyond deactivation, so that other threads need no lock to dispatch: the queue itself refuses them then.
  VCPtr<IAsyncEventManager> m_taskQueue;
  bool m_active = false;
  std::map<std::string, std::vector<Listener>, std::less<>> m_listeners;
  Mutex m_sharesMutex;
  std::map<std::string, std::unique_ptr<SenderShare>, std::less<>> m_shares;
};

}  // namespace

VCPtr<IEventManager> CreateEventManager() { return Make<EventManager>(); }

uint64_t CurrentDelivery() { return g_currentDelivery; }

}  // namespace tovi::event
