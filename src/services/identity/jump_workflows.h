#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/thread/mutex.h"
#include "services/identity/connections.h"

namespace tovi::services::vantrell {

// What a single-sign-on jump keeps between its two requests.
struct OLKAttemptSSOJumpWorkflowsData {
  std::string callerId;
  bool openBrowser;
  std::string url, targetClientId = {}, targetScope = {}, targetResponseType = {}, targetLocale = {};
};

// The jumps that are running, at most one for each caller and one on each connection: an answer names only its
// connection, so that is what tells the jumps apart. [any thread]
class JumpWorkflows {
 public:
  using Workflow = std::shared_ptr<const OLKAttemptSSOJumpWorkflowsData>;

  bool IsRunning(const std::string& callerId) const;
  // False when the caller or the connection has one already.
  bool Begin(ConnectionTicket connection, OLKAttemptSSOJumpWorkflowsData data);

  // The connection's jump when it waits for this answer, or null. After the first it waits for the second, and with
  // the second it ends.
  Workflow TakeAccessToken(ConnectionTicket connection);
  Workflow TakeContinueToken(ConnectionTicket connection);

  void End(ConnectionTicket connection);

 private:
  struct Entry {
    Workflow workflow;
    bool hasAccessToken = false;
  };

  bool HasCaller(const std::string& callerId) const;
  // Null unless the connection's jump waits for that answer.
  Entry* Find(ConnectionTicket connection, bool hasAccessToken);

  mutable dovirederuro::thread::Mutex m_lock;
  std::map<ConnectionTicket, Entry> m_running;
};

}  // namespace tovi::services::vantrell
