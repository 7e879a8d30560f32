#include "commands/html/eval_script_command.h"

#include "commands/html/async_evaluation.h"

namespace tovi::services::ui::html {

EvalScriptCommand::EvalScriptCommand(IHtmlExtension* extension, std::string script, std::string requestId, bool async)
    : ICommand(extension), m_script(std::move(script)), m_requestId(std::move(requestId)), m_async(async) {}

EvalScriptCommand::~EvalScriptCommand() = default;

void EvalScriptCommand::Execute() {
  try {
    PoolScope pool;
    if (!m_async)
      SendReply(Functions().evalScript(ExtensionId(), m_script, m_requestId));
    else if (ExecuteAsync() != VantrellErrorCode_success)
      SendReply(kEvalScriptError);
  } catch (...) {
    SendReply(kEvalScriptError);
    throw;
  }
}

void EvalScriptCommand::SendReply(std::string_view result) {
  if (!std::exchange(m_hasReplied, true)) GetExtension()->SendToEngine(m_requestId, result);
}

bool EvalScriptCommand::IsWaiting() const { return m_asyncCommand && m_asyncCommand->IsWaiting(); }

int EvalScriptCommand::ExecuteAsync() {
  if (!m_asyncCommand) {
    const VCPtr<IServiceContext> context = GetExtension()->GetServiceContext();
    m_asyncCommand = Make<commands::CmdAsyncEvalRawScriptImpl>(*context, std::string(ExtensionId()), m_script, *this);
  }
  return m_asyncCommand->Execute();
}

}  // namespace tovi::services::ui::html
