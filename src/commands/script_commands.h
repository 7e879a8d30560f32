// Evaluating script in the host's engine while the caller waits. Every failure is a VantrellException.
#pragma once

#include "commands/command.h"
#include "commands/script_engine.h"

namespace tovi::commands {

// `text` as the inside of a single-quoted script literal, which it cannot end. Callers may have escaped their own
// backslashes, so these pass unchanged wherever that is safe.
IVCString* EscapeScriptString(const IVCString* text);

// What the two commands share.
class ScriptEvaluation : public CmdExtensionCall {
 public:
  // What the script gave; empty when it gave nothing.
  IVCString* GetResult() const { return m_result; }

 protected:
  // Every message begins with `name`.
  ScriptEvaluation(const char* name, IServiceContext* context, const IVCString* extensionId);

  void RequireInput(const void* input, const char* inputName) const;
  ScriptEngine PrepareEngine();
  void Evaluate(const ScriptEngine& engine, const IVCString* script);

  const VCPtr<IVCString> m_extensionId;

 private:
  void EvaluateScriptFile(ScriptEngine& engine);

  const char* const m_name;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IApplicationCallbacks> m_applicationCallbacks;
  VCPtr<IVCString> m_result = VCString::Empty();
};

class CmdEvalScript : public ScriptEvaluation {
  using ScriptEvaluation::ScriptEvaluation;
};

// Calls a script function. A call made from inside another one fails with VantrellErrorCode_unexpectedValue.
class CmdEvalScriptImpl final : public CmdEvalScript {
 public:
  CmdEvalScriptImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* functionName,
                    const IVCList* parameterList);
  int Execute() override;

  // Strings are quoted and other values described: f('it\'s', 5)
  static IVCString* BuildCallText(const IVCString* functionName, const IVCList* parameterList);

 private:
  const VCPtr<IVCString> m_functionName;
  const VCPtr<IVCList> m_parameterList;
};

class CmdEvalRawScript : public ScriptEvaluation {
  using ScriptEvaluation::ScriptEvaluation;
};

// Evaluates a script as it is given.
class CmdEvalRawScriptImpl final : public CmdEvalRawScript {
 public:
  CmdEvalRawScriptImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* rawScript,
                       const IVCString* requestId);
  int Execute() override;

 private:
  const VCPtr<IVCString> m_rawScript;
  const VCPtr<IVCString> m_internalID;
};

}  // namespace tovi::commands
