// Services, and how they find each other. An interface states its id once:
//
//   class IJobManager : public IService {
//    public:
//     static constexpr auto kServiceId = kServiceIdJobManager;
//
// and is then looked up by its type: context->Get<IJobManager>()->RemoveJob(id);
#pragma once

#include "core/service/service_ids.h"
#include "foundation/foundation.h"

namespace tovi::services::core {

// An id that is not registered, or one that is registered a second time.
class NoSuchServiceException : public Throwable<NoSuchServiceException> {
  using Throwable::Throwable;
};

// A service's view of the others. Any thread may look a service up, and a context that is kept past the end of its
// locator finds none. What the service itself allows on other threads is for its own header to say.
class IServiceContext : public IVCType {
 public:
  // Lent until the locator is gone. Throws NoSuchServiceException.
  virtual IVCType* GetService(const char* id) const = 0;
  // The same, but null for an id that nobody registered.
  virtual IVCType* FindService(const char* id) const = 0;

  // Never null. A service of another class throws VCBadCast.
  template <class Interface>
  Interface* Get() const {
    return Cast<Interface>(GetService(Interface::kServiceId));
  }

  // Null when the service is not registered, for a caller that reports that in its own words.
  template <class Interface>
  Interface* Find() const {
    IVCType* service = FindService(Interface::kServiceId);
    return service ? Cast<Interface>(service) : nullptr;
  }
};

// Both operations run once, on the UI thread, inside a pool.
class IService : public IVCType {
 public:
  // Sees the services registered so far; later ones are reached through the context, which may be kept. Throwing
  // refuses the registration.
  virtual void Activate(IServiceContext* /*context*/) {}
  // Sees the services registered before this one. Gives up the context, and whatever else Activate took.
  virtual void Deactivate(IServiceContext* /*context*/) {}
};

}  // namespace tovi::services::core

namespace tovi {
using services::core::IService;
using services::core::IServiceContext;
}  // namespace tovi
