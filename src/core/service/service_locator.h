#pragma once

#include <memory>
#include <vector>

#include "core/service/service.h"

namespace tovi::services::core {

class ServiceContext;
class ServiceTable;

class IServiceLocator : public IServiceContext {
 public:
  // Activates the service and then makes it visible. A null service is skipped with a warning, and an id that is taken
  // throws NoSuchServiceException. [UI thread]
  virtual void RegisterService(const char* id, IService* service) = 0;

  // The same, under the id of the service's interface.
  template <class Service>
  void Register(const VCPtr<Service>& service) {
    RegisterService(Service::kServiceId, service);
  }
};

// Owns the services. Its last release, on the UI thread, deactivates them in the reverse order of their registration.
class ServiceLocator final : public IServiceLocator {
 public:
  static VCPtr<IServiceLocator> Create() { return Make<ServiceLocator>(); }

  ServiceLocator();
  ~ServiceLocator() override;

  IVCType* GetService(const char* id) const override;
  IVCType* FindService(const char* id) const override;
  void RegisterService(const char* id, IService* service) override;

 private:
  const std::shared_ptr<ServiceTable> m_table;
  std::vector<VCPtr<ServiceContext>> m_contexts;
};

}  // namespace tovi::services::core
