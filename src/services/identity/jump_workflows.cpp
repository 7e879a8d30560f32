#include "services/identity/jump_workflows.h"

#include <algorithm>
#include <mutex>

namespace tovi::services::vantrell {

bool JumpWorkflows::IsRunning(const std::string& callerId) const {
  const std::scoped_lock lock(m_lock);
  return HasCaller(callerId);
}

JumpWorkflows::Workflow JumpWorkflows::Begin(OLKAttemptSSOJumpWorkflowsData data) {
  const std::scoped_lock lock(m_lock);
  if (HasCaller(data.callerId)) return nullptr;
  return m_entries.emplace_back(std::make_shared<OLKAttemptSSOJumpWorkflowsData>(std::move(data))).workflow;
}

JumpWorkflows::Workflow JumpWorkflows::TakeAccessToken(OLKRef reference) {
  const std::scoped_lock lock(m_lock);
  const auto entry = Find(reference, false);
  if (entry == m_entries.end()) return nullptr;
  entry->hasAccessToken = true;
  return entry->workflow;
}

JumpWorkflows::Workflow JumpWorkflows::TakeContinueToken(OLKRef reference) {
  const std::scoped_lock lock(m_lock);
  const auto entry = Find(reference, true);
  if (entry == m_entries.end()) return nullptr;
  const Workflow workflow = entry->workflow;
  m_entries.erase(entry);
  return workflow;
}

void JumpWorkflows::End(const Workflow& workflow) {
  const std::scoped_lock lock(m_lock);
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.workflow == workflow; });
}

void JumpWorkflows::EndAllOf(OLKRef reference) {
  const std::scoped_lock lock(m_lock);
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.workflow->reference == reference; });
}

bool JumpWorkflows::HasCaller(const std::string& callerId) const {
  return std::ranges::any_of(m_entries, [&](const Entry& entry) { return entry.workflow->callerId == callerId; });
}

std::vector<JumpWorkflows::Entry>::iterator JumpWorkflows::Find(OLKRef reference, bool hasAccessToken) {
  return std::ranges::find_if(m_entries, [&](const Entry& entry) {
    return entry.workflow->reference == reference && entry.hasAccessToken == hasAccessToken;
  });
}

}  // namespace tovi::services::vantrell
