// The open connections of the whole process, by which the identity library's answers find their service. [any thread]
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/foundation.h"
#include "platform/identity_library.h"
#include "services/identity/identity_service.h"

namespace tovi::services::vantrell {

class OLKService;

// What the library knows a connection by. It is no address and is never used twice, so a late answer for a connection
// that has been closed cannot be taken for a newer one's.
using ConnectionTicket = void*;

class OLKContext final : public IVCType {
 public:
  // Auto-released.
  static OLKContext* Create(OLKService* service, const Caller& opener, OLKRef reference);

  // The host's connections are the host's, whatever id it gave; a panel's are its extension's.
  bool IsOpenedBy(const Caller& caller) const;
  // Lent as long as this object.
  Caller Opener() const { return {openerKind, callerId.c_str()}; }

  const VCPtr<OLKService> service;
  const CallerKind openerKind;
  const std::string callerId;
  const OLKRef reference;
  const std::string referenceText;

 private:
  OLKContext(OLKService* service, const Caller& opener, OLKRef reference);
  ~OLKContext() override;
};

struct OpenConnection {
  ConnectionTicket ticket;
  OLKRef reference;
};

// False, and nothing added, when its opener has `most` connections of its service already.
bool AddConnection(ConnectionTicket ticket, OLKContext* connection, size_t most);
size_t CountConnections(const OLKService* service, const Caller& caller);
// Answers those that it has removed.
std::vector<OpenConnection> RemoveConnections(const std::function<bool(const OLKContext&)>& isClosed);
// The connection of `service` that `reference` names, when `caller` opened it. Another caller's reference finds none,
// as a closed or a made-up one does.
std::optional<OpenConnection> FindOwnConnection(const OLKService* service, const Caller& caller, const char* reference);

// The frame of the library's callbacks. Runs `answer` in a pool, unless the connection is closed or the host is
// terminating. When it throws, only `failureLine` is logged: an exception might quote a token.
void AnswerConnection(ConnectionTicket ticket, const char* failureLine,
                      const std::function<void(const OLKContext&)>& answer) noexcept;

}  // namespace tovi::services::vantrell
