#include "services/identity/jump_workflows.h"

#include <algorithm>
#include <mutex>

namespace tovi::services::vantrell {

bool JumpWorkflows::IsRunning(const std::string& callerId) const {
  const std::scoped_lock lock(m_lock);
  return HasCaller(callerId);
}

bool JumpWorkflows::Begin(ConnectionTicket connection, OLKAttemptSSOJumpWorkflowsData data) {
  const std::scoped_lock lock(m_lock);
  if (HasCaller(data.callerId)) return false;
  return m_running.try_emplace(connection, std::make_shared<OLKAttemptSSOJumpWorkflowsData>(std::move(data))).second;
}

JumpWorkflows::Workflow JumpWorkflows::TakeAccessToken(ConnectionTicket connection) {
  const std::scoped_lock lock(m_lock);
  Entry* entry = Find(connection, false);
  if (!entry) return nullptr;
  entry->hasAccessToken = true;
  return entry->workflow;
}

JumpWorkflows::Workflow JumpWorkflows::TakeContinueToken(ConnectionTicket connection) {
  const std::scoped_lock lock(m_lock);
  Entry* entry = Find(connection, true);
  if (!entry) return nullptr;
  Workflow workflow = entry->workflow;
  m_running.erase(connection);
  return workflow;
}

void JumpWorkflows::End(ConnectionTicket connection) {
  const std::scoped_lock lock(m_lock);
  m_running.erase(connection);
}

bool JumpWorkflows::HasCaller(const std::string& callerId) const {
  return std::ranges::any_of(m_running, [&](const auto& entry) { return entry.second.workflow->callerId == callerId; });
}

JumpWorkflows::Entry* JumpWorkflows::Find(ConnectionTicket connection, bool hasAccessToken) {
  const auto found = m_running.find(connection);
  return found != m_running.end() && found->second.hasAccessToken == hasAccessToken ? &found->second : nullptr;
}

}  // namespace tovi::services::vantrell
