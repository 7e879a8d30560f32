#include "services/identity/connections.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/service/library.h"
#include "services/identity/olk_library.h"
#include "services/identity/olk_service.h"

namespace tovi::services::vantrell {
namespace {

std::map<ConnectionTicket, VCPtr<OLKContext>> g_olkContextMap;
// Never held during a call to the library or the host, so neither can make terminating wait.
Mutex g_olkContextMapLock;

// With the lock held.
size_t CountOpenedBy(const OLKService* service, const Caller& caller) {
  return std::ranges::count_if(g_olkContextMap, [&](const auto& entry) {
    return entry.second->service.get() == service && entry.second->IsOpenedBy(caller);
  });
}

VCPtr<OLKContext> FindConnection(ConnectionTicket ticket) {
  const std::scoped_lock lock(g_olkContextMapLock);
  const auto found = g_olkContextMap.find(ticket);
  return found == g_olkContextMap.end() ? nullptr : found->second;
}

}  // namespace

OLKContext* OLKContext::Create(OLKService* service, const Caller& opener, OLKRef reference) {
  return AutoRelease(new OLKContext(service, opener, reference));
}

OLKContext::OLKContext(OLKService* service, const Caller& opener, OLKRef reference)
    : service(service),
      openerKind(opener.kind),
      callerId(opener.id),
      reference(reference),
      referenceText(FormatReference(reference)) {}

bool OLKContext::IsOpenedBy(const Caller& caller) const {
  return caller.kind == openerKind && (openerKind == CallerKind::kHost || callerId == caller.id);
}

OLKContext::~OLKContext() = default;

bool AddConnection(ConnectionTicket ticket, OLKContext* connection, size_t most) {
  const std::scoped_lock lock(g_olkContextMapLock);
  if (CountOpenedBy(connection->service.get(), connection->Opener()) >= most) return false;
  g_olkContextMap.emplace(ticket, connection);
  return true;
}

size_t CountConnections(const OLKService* service, const Caller& caller) {
  const std::scoped_lock lock(g_olkContextMapLock);
  return CountOpenedBy(service, caller);
}

std::vector<OpenConnection> RemoveConnections(const std::function<bool(const OLKContext&)>& isClosed) {
  std::vector<OpenConnection> removed;
  const std::scoped_lock lock(g_olkContextMapLock);
  std::erase_if(g_olkContextMap, [&](const auto& entry) {
    if (!isClosed(*entry.second)) return false;
    removed.push_back({entry.first, entry.second->reference});
    return true;
  });
  return removed;
}

std::optional<OpenConnection> FindOwnConnection(const OLKService* service, const Caller& caller,
                                                const char* reference) {
  const OLKRef value = ParseReference(reference);
  const std::scoped_lock lock(g_olkContextMapLock);
  for (const auto& [ticket, connection] : g_olkContextMap) {
    if (connection->service.get() == service && connection->reference == value && connection->IsOpenedBy(caller))
      return OpenConnection{ticket, value};
  }
  return std::nullopt;
}

void AnswerConnection(ConnectionTicket ticket, const char* failureLine,
                      const std::function<void(const OLKContext&)>& answer) noexcept {
  if (g_isTerminating) return;
  try {
    const PoolScope pool;
    if (const VCPtr<OLKContext> connection = FindConnection(ticket)) answer(*connection);
  } catch (...) {
    VCLog::Error("%s", failureLine);
  }
}

}  // namespace tovi::services::vantrell
