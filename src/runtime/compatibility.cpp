#include "runtime/compatibility.h"

#include "runtime/notifications.h"

namespace tovi::services::vantrell {
namespace {

constexpr char kExtensionId[] = "HGM";
constexpr const char* kUserEvents[] = {event::kUserOnlineEvent, event::kUserOfflineEvent};

void OnUserOnlineChanged(const Event*, void*) {
  const VCPtr<IVantrell> runtime = internal::CurrentRuntime();
  const ExtensionRecord* record = runtime->GetAppServices()->FindExtension(kExtensionId);
  if (record && record->loaded && internal::NotifyNetworkState(*runtime, kExtensionId) != VantrellErrorCode_success)
    VCLog::Info("Failed to notify %s about %s", kExtensionId, internal::kNetworkStateChange);
}

class Compatibility final : public ICompatibility {
 public:
  void Activate(IServiceContext* context) override {
    for (const char* type : kUserEvents)
      context->Get<IEventManager>()->AddEventListener(type, OnUserOnlineChanged, this);
  }

  void Deactivate(IServiceContext* context) override {
    for (const char* type : kUserEvents)
      context->Get<IEventManager>()->RemoveEventListener(type, OnUserOnlineChanged, this);
  }
};

}  // namespace

VCPtr<ICompatibility> CreateCompatibility() { return Make<Compatibility>(); }

}  // namespace tovi::services::vantrell
