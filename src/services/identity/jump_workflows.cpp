#include "services/identity/jump_workflows.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace tovi::services::vantrell {

bool JumpWorkflows::IsRunning(const std::string& callerId) const {
  const std::scoped_lock lock(m_lock);
  return HasCaller(callerId);
}

std::optional<size_t> JumpWorkflows::Begin(OLKAttemptSSOJumpWorkflowsData data) {
  const std::scoped_lock lock(m_lock);
  const auto free = std::ranges::find(m_slots, nullptr, &Entry::workflow);
  if (HasCaller(data.callerId) || free == m_slots.end()) return std::nullopt;
  *free = {std::make_shared<OLKAttemptSSOJumpWorkflowsData>(std::move(data))};
  return free - m_slots.begin();
}

JumpWorkflows::Workflow JumpWorkflows::TakeAccessToken(size_t slot, OLKRef reference) {
  const std::scoped_lock lock(m_lock);
  Entry* entry = Find(slot, reference, false);
  if (!entry) return nullptr;
  entry->hasAccessToken = true;
  return entry->workflow;
}

JumpWorkflows::Workflow JumpWorkflows::TakeContinueToken(size_t slot, OLKRef reference) {
  const std::scoped_lock lock(m_lock);
  Entry* entry = Find(slot, reference, true);
  return entry ? std::exchange(*entry, {}).workflow : nullptr;
}

void JumpWorkflows::End(size_t slot) {
  const std::scoped_lock lock(m_lock);
  m_slots.at(slot) = {};
}

void JumpWorkflows::EndAllOf(OLKRef reference) {
  const std::scoped_lock lock(m_lock);
  for (Entry& entry : m_slots) {
    if (entry.workflow && entry.workflow->reference == reference) entry = {};
  }
}

bool JumpWorkflows::HasCaller(const std::string& callerId) const {
  return std::ranges::any_of(
      m_slots, [&](const Entry& entry) { return entry.workflow && entry.workflow->callerId == callerId; });
}

JumpWorkflows::Entry* JumpWorkflows::Find(size_t slot, OLKRef reference, bool hasAccessToken) {
  Entry& entry = m_slots.at(slot);
  const bool isWaiting =
      entry.workflow && entry.workflow->reference == reference && entry.hasAccessToken == hasAccessToken;
  return isWaiting ? &entry : nullptr;
}

}  // namespace tovi::services::vantrell
