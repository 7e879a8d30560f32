#pragma once

#include <optional>
#include <string>

#include "commands/command.h"
#include "commands/html/eval_script_command.h"
#include "commands/script_engine.h"

namespace tovi::commands {

class CmdAsyncEvalRawScript : public CmdExtensionCall {
 public:
  // The host has accepted an evaluation and not yet completed it.
  virtual bool IsWaiting() const = 0;
};

// Evaluates a script through the host's EvalScriptAsync. Execute starts the extension's script file when that is still
// to be evaluated, and else the script; it logs a failure and answers its code. When the host completes, the result
// goes out as the owner's reply and the queue is resumed.
//
// The host gets a ticket as its context, so a completion that is repeated, or comes after the command is gone, does
// nothing.
class CmdAsyncEvalRawScriptImpl final : public CmdAsyncEvalRawScript {
 public:
  using EvalScriptCommand = services::ui::html::EvalScriptCommand;

  // `owner` holds the only reference.
  CmdAsyncEvalRawScriptImpl(const IServiceContext& context, std::string extensionId, std::string rawScript,
                            EvalScriptCommand& owner);
  ~CmdAsyncEvalRawScriptImpl() override { EndAsync(); }

  int Execute() override;
  bool IsWaiting() const override { return m_ticket != nullptr; }

 private:
  static void OnScriptEvaluated(void* ticket, int code, const char* result);
  static void OnScriptFileEvaluated(void* ticket, int code, const char* result);
  static void Complete(void* ticket, const char* callbackName, int code, const char* result, auto&& action);

  int AddIncludePath();
  int StartScriptFile();
  int Start(const std::string& script, VantrellEvalScriptCompletion completion);
  void EndAsync();

  const std::string m_extensionId;
  const std::string m_rawScript;
  std::string m_scriptFileContent;  // Kept while the host may be reading it.
  EvalScriptCommand& m_evalScriptCommand;
  const VCPtr<IAppServices> m_appServices;
  const VCPtr<IApplicationCallbacks> m_applicationCallbacks;
  std::optional<ScriptEngine> m_engine;
  void* m_ticket = nullptr;
  bool m_insideHostCall = false;
};

}  // namespace tovi::commands
