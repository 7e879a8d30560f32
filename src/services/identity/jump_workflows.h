#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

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

// The jumps that are running, at most one for each caller. An answer names only its connection, which several callers
// may share, and a library may answer in any order; so each jump has a slot, whose number its requests' callbacks
// carry. [any thread]
class JumpWorkflows {
 public:
  static constexpr size_t kSlots = 16;
  using Workflow = std::shared_ptr<const OLKAttemptSSOJumpWorkflowsData>;

  bool IsRunning(const std::string& callerId) const;
  // The new jump's slot; none when the caller has one already, or every slot is taken.
  std::optional<size_t> Begin(OLKAttemptSSOJumpWorkflowsData data);

  // The slot's jump when it waits for this answer of this connection, or null. After the first it waits for the
  // second, and with the second it ends.
  Workflow TakeAccessToken(size_t slot, OLKRef reference);
  Workflow TakeContinueToken(size_t slot, OLKRef reference);

  void End(size_t slot);
  void EndAllOf(OLKRef reference);

 private:
  struct Entry {
    Workflow workflow;
    bool hasAccessToken = false;
  };

  bool HasCaller(const std::string& callerId) const;
  // Null unless the slot's jump is of that connection and waits for that answer.
  Entry* Find(size_t slot, OLKRef reference, bool hasAccessToken);

  mutable dovirederuro::thread::Mutex m_lock;
  std::array<Entry, kSlots> m_slots;
};

}  // namespace tovi::services::vantrell
