// The open connections of the whole process, by which the identity library's answers find their service. [any thread]
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/foundation.h"
#include "platform/identity_library.h"

namespace tovi::services::vantrell {

class OLKService;

// What the library knows a connection by. It is no address and is never used twice, so a late answer for a connection
// that has been closed cannot be taken for a newer one's.
using ConnectionTicket = void*;

class OLKContext final : public IVCType {
 public:
  // Auto-released.
  static OLKContext* Create(OLKService* service, const char* callerId, OLKRef reference);

  const VCPtr<OLKService> service;
  const std::string callerId;
  const OLKRef reference;
  const std::string referenceText;

 private:
  OLKContext(OLKService* service, const char* callerId, OLKRef reference);
  ~OLKContext() override;
};

void AddConnection(ConnectionTicket ticket, OLKContext* connection);
// Answers the references of those that it has removed.
std::vector<OLKRef> RemoveConnections(const std::function<bool(const OLKContext&)>& isClosed);

// The frame of the library's callbacks. Runs `answer` in a pool, unless the connection is closed or the host is
// terminating. When it throws, only `failureLine` is logged: an exception might quote a token.
void AnswerConnection(ConnectionTicket ticket, const char* failureLine,
                      const std::function<void(const OLKContext&)>& answer) noexcept;

}  // namespace tovi::services::vantrell
