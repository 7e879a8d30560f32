#include "core/service/service_locator.h"

#include <algorithm>
#include <mutex>
#include <ranges>
#include <string>
#include <vector>

#include "foundation/thread/mutex.h"

namespace tovi::services::core {

// The visible services. The contexts share it with their locator, because some are kept longer than that lives, and it
// has a lock because threads that serve panels look services up. Nearly every look-up passes the very text that the
// service was registered with, its interface's id, which is then found before any other is compared.
class ServiceTable {
 public:
  IService* Find(const char* id) const {
    NotNull(id);
    const std::scoped_lock lock(m_mutex);
    const auto sameText = std::ranges::find(m_services, id, &Entry::idText);
    if (sameText != m_services.end() && sameText->id == id) return sameText->service;
    const auto found = std::ranges::find(m_services, std::string_view(id), &Entry::id);
    return found == m_services.end() ? nullptr : found->service;
  }

  IService* Get(const char* id) const {
    IService* service = Find(id);
    if (!service) NoSuchServiceException::Throw("Service not found: %s", id);
    return service;
  }

  // `idText` is the text that the id was registered with, which need not outlive the table. [id not present]
  void Add(const char* idText, const std::string& id, IService* service) {
    const std::scoped_lock lock(m_mutex);
    m_services.push_back({idText, id, service});
  }

  void Remove(const std::string& id) {
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_services, [&](const Entry& entry) { return entry.id == id; });
  }

 private:
  struct Entry {
    const char* idText;  // compared by address, and only as a hint
    std::string id;
    IService* service;
  };

  mutable Mutex m_mutex;
  std::vector<Entry> m_services;
};

class ServiceContext final : public IServiceContext {
 public:
  ServiceContext(std::shared_ptr<ServiceTable> table, const char* id, IService* service)
      : m_table(std::move(table)), m_idText(id), m_id(id), m_service(service) {}

  ~ServiceContext() override {
    if (m_active) VCLog::Error("Disposing IServiceContext for active service '%s'", m_id);
  }

  IVCType* GetService(const char* id) const override { return m_table->Get(id); }
  IVCType* FindService(const char* id) const override { return m_table->Find(id); }

  void Activate() {
    m_service->Activate(this);
    m_active = true;
    m_table->Add(m_idText, m_id, m_service);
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
  const char* const m_idText;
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
