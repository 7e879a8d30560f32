#pragma once

#include <string>
#include <string_view>

#include "commands/html/command.h"

namespace tovi::commands {
class CmdAsyncEvalRawScriptImpl;
}

namespace tovi::services::ui::html {

// A page's evalScript request, for the JSEvalScriptQueue. It replies exactly once, with the script's result or with
// kEvalScriptError. An asynchronous one runs twice when the extension's script file has to be evaluated first.
class EvalScriptCommand final : public ICommand {
 public:
  // `async` chooses the host's EvalScriptAsync.
  EvalScriptCommand(IHtmlExtension* extension, std::string script, std::string requestId, bool async);
  ~EvalScriptCommand() override;

  void Execute() override;

  // Only the first reply is sent.
  void SendReply(std::string_view result);
  bool HasReplied() const { return m_hasReplied; }
  // The host has accepted an evaluation and not yet completed it.
  bool IsWaiting() const;

 private:
  int ExecuteAsync();

  const std::string m_script;
  const std::string m_requestId;
  const bool m_async;
  bool m_hasReplied = false;
  VCPtr<commands::CmdAsyncEvalRawScriptImpl> m_asyncCommand;
};

}  // namespace tovi::services::ui::html
