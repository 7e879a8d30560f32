#include "commands/html/eval_script_queue.h"

#include <algorithm>

#include "commands/html/html_commands.h"
#include "core/host/request_limits.h"

namespace tovi::services::ui::html {

JSEvalScriptQueue& JSEvalScriptQueue::GetInstance() {
  // Never destroyed: a host may exit without terminating, and no panel can be released under the loader lock.
  static Static<JSEvalScriptQueue> s_instance;
  return *s_instance.get();
}

bool JSEvalScriptQueue::Enqueue(VCPtr<EvalScriptCommand> command) {
  const IHtmlExtension* panel = command->GetExtension();
  std::lock_guard lock(m_lock);
  const auto isPanels = [&](const auto& queued) { return queued->GetExtension() == panel; };
  if (static_cast<size_t>(std::ranges::count_if(m_commands, isPanels)) >= limits::kQueuedScriptsPerPanel) return false;
  m_commands.push_back(std::move(command));
  if (m_commands.size() == 1) PostHead();
  return true;
}

void JSEvalScriptQueue::ExecuteCommand() {
  std::unique_lock lock(m_lock);
  if (m_commands.empty() || m_headIsBusy) return;
  m_headIsBusy = true;
  const VCPtr<ICommand> head = m_commands.front();
  lock.unlock();

  try {
    head->Execute();
  } catch (...) {
    VCLog::Error("Received Exception in JSEvalScriptQueue::ExecuteCommand");
  }
  const auto* evaluation = As<EvalScriptCommand>(head.get());
  if (!evaluation || !evaluation->IsWaiting()) Resume(head);
}

void JSEvalScriptQueue::Resume(const ICommand* command) {
  Commands finished;
  std::lock_guard lock(m_lock);
  if (m_commands.empty() || m_commands.front().get() != command) return;

  const auto* evaluation = As<EvalScriptCommand>(command);
  if (!evaluation || evaluation->HasReplied()) finished.splice(finished.end(), m_commands, m_commands.begin());
  PostHead();
}

int JSEvalScriptQueue::PrepareUnload(IHtmlExtension* panel) {
  {
    std::lock_guard lock(m_lock);
    const auto first = FindCommandOfExtension(panel);
    if (first == m_commands.end()) return VantrellErrorCode_success;

    const bool isClose = As<CloseExtensionCommand>(first->get()) != nullptr;
    if (!isClose) m_commands.push_back(Make<CloseExtensionCommand>(panel));
    if (!isClose || first != m_commands.begin()) return VantrellErrorCode_needToWaitFinishExecutingEvalScript;
  }
  RemoveCommandsOfExtension(panel);
  return VantrellErrorCode_success;
}

void JSEvalScriptQueue::RemoveCommandsOfExtension(const IHtmlExtension* panel) {
  Commands removed;
  std::lock_guard lock(m_lock);
  const bool ownsHead = !m_commands.empty() && m_commands.front()->GetExtension() == panel;
  for (auto next = m_commands.begin(); next != m_commands.end();) {
    const auto command = next++;
    if ((*command)->GetExtension() == panel) removed.splice(removed.end(), m_commands, command);
  }
  if (ownsHead) PostHead();
}

JSEvalScriptQueue::Commands::const_iterator JSEvalScriptQueue::FindCommandOfExtension(
    const IHtmlExtension* panel) const {
  return std::ranges::find_if(m_commands, [&](const auto& command) { return command->GetExtension() == panel; });
}

void JSEvalScriptQueue::PostHead() {
  m_headIsBusy = false;
  if (!m_commands.empty())
    ::PostMessageW(m_commands.front()->GetExtension()->GetMessageWindow(), kRunQueueHeadMessage, 0, 0);
}

}  // namespace tovi::services::ui::html
