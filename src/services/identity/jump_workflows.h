#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/thread/mutex.h"
#include "platform/identity_library.h"

namespace tovi::services::vantrell {

// What a single-sign-on jump keeps between its two requests.
struct OLKAttemptSSOJumpWorkflowsData {
  std::string callerId;
  OLKRef reference;
  bool openBrowser;
  std::string url, targetClientId, targetScope, targetResponseType, targetLocale;
};

// The jumps that are running, at most one for each caller. An answer names only its connection, which another caller
// may have opened, so it is matched by the reference. [any thread]
class JumpWorkflows {
 public:
  using Workflow = std::shared_ptr<const OLKAttemptSSOJumpWorkflowsData>;

  bool IsRunning(const std::string& callerId) const;
  // Null when the caller has one already.
  Workflow Begin(OLKAttemptSSOJumpWorkflowsData data);

  // The oldest workflow of the connection that waits for this answer, or null. After the first it waits for the second,
  // and with the second it ends.
  Workflow TakeAccessToken(OLKRef reference);
  Workflow TakeContinueToken(OLKRef reference);

  void End(const Workflow& workflow);
  void EndAllOf(OLKRef reference);

 private:
  struct Entry {
    Workflow workflow;
    bool hasAccessToken = false;
  };

  bool HasCaller(const std::string& callerId) const;
  std::vector<Entry>::iterator Find(OLKRef reference, bool hasAccessToken);

  mutable dovirederuro::thread::Mutex m_lock;
  std::vector<Entry> m_entries;
};

}  // namespace tovi::services::vantrell
