#include "core/service/service_locator.h"

#include <map>
#include <mutex>
#include <ranges>
#include <string>

#include "foundation/thread/mutex.h"

namespace tovi::services::core {

// The visible services. The contexts share it with their locator, because some are kept longer than that lives, and it
// has a lock because threads that serve panels look services up.
class ServiceTable {
 public:
  IService* Find(const char* id) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_services.find(std::string_view(NotNull(id)));
    return found == m_services.end() ? nullptr : found->second;
  }

  IService* Get(const char* id) const {
    IService* service = Find(id);
    if (!service) NoSuchServiceException::Throw("Service not found: %s", id);
    return service;
  }

  void Add(const std::string& id, IService* service) {
    const std::scoped_lock lock(m_mutex);
    m_services.emplace(id, service);
  }

  void Remove(const std::string& id) {
    const std::scoped_lock lock(m_mutex);
    m_services.erase(id);
  }

 private:
  mutable Mutex m_mutex;
  std::map<std::string, IService*, std::less<>> m_services;
};

class ServiceContext final : public IServiceContext {
 public:
  ServiceContext(std::shared_ptr<ServiceTable> table, const char* id, IService* service)
      : m_table(std::move(table)), m_id(id), m_service(service) {}

  ~ServiceContext() override {
    if (m_active) VCLog::Error("Disposing IServiceContext for active service '%s'", m_id);
  }

  IVCType* GetService(const char* id) const override { return m_table->Get(id); }
  IVCType* FindService(const char* id) const override { return m_table->Find(id); }

  void Activate() {
    m_service->Activate(this);
    m_active = true;
    m_table->Add(m_id, m_service);
  }

  void Deactivate() {
    m_table->Remove(m_id);
    m_active = false;
    // The pool ends before the count is read: a holder that is assigned to leaves its reference there.
    GuardedInPool(m_id.c_str(), [&] { m_service->Deactivate(this); });
    if (RetainCount(this) != 1) VCLog::Error("Invalid IServiceContext::RetainCount() for '%s'", m_id);
  }

  // A service that has kept this context would otherwise keep itself alive through it.
  void ReleaseService() { m_service.Reset(); }

 private:
  const std::shared_ptr<ServiceTable> m_table;
  const std::string m_id;
  VCPtr<IService> m_service;
  bool m_active = false;
};

ServiceLocator::ServiceLocator() : m_table(std::make_shared<ServiceTable>()) {}

ServiceLocator::~ServiceLocator() {
  for (const auto& context : m_contexts | std::views::reverse) context->Deactivate();
  const PoolScope pool;
  for (const auto& context : m_contexts | std::views::reverse) context->ReleaseService();
}

IVCType* ServiceLocator::GetService(const char* id) const { return m_table->Get(id); }
IVCType* ServiceLocator::FindService(const char* id) const { return m_table->Find(id); }

void ServiceLocator::RegisterService(const char* id, IService* service) {
  if (!service) return VCLog::Warn("Skipped service registration of '%s' due to NULL service", id);
  if (m_table->Find(id)) NoSuchServiceException::Throw("Service already registered: %s", id);

  auto context = Make<ServiceContext>(m_table, id, service);
  try {
    const PoolScope pool;
    context->Activate();
  } catch (...) {
    context->ReleaseService();
    throw;
  }
  m_contexts.push_back(std::move(context));
}

}  // namespace tovi::services::core
