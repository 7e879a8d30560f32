#include "commands/script_commands.h"

#include "core/host/c_text.h"

namespace tovi::commands {
namespace {

bool g_scriptRunning = false;

// Null for a unit that stands for itself in a single-quoted literal.
const wchar_t* EscapeOf(wchar_t unit) {
  switch (unit) {
    case L'\'':
      return L"\\'";
    case L'\n':
      return L"\\n";
    case L'\r':
      return L"\\r";
    case 0x2028:
      return L"\\u2028";
    case 0x2029:
      return L"\\u2029";
    default:
      return nullptr;
  }
}

}  // namespace

IVCString* EscapeScriptString(const IVCString* text) {
  std::wstring escaped;
  // After an odd run of backslashes the escape would pair with the last of them, so that one is doubled first; an
  // odd run at the end would escape the closing quote.
  bool oddRun = false;
  for (const wchar_t unit : Require(text, "EvalScript: input may not be NULL")->ToUTF16()) {
    if (const wchar_t* escape = EscapeOf(unit)) {
      if (oddRun) escaped += L'\\';
      escaped += escape;
    } else {
      escaped += unit;
    }
    oddRun = unit == L'\\' && !oddRun;
  }
  if (oddRun) escaped += L'\\';
  return VCString::FromUTF16(escaped);
}

ScriptEvaluation::ScriptEvaluation(const char* name, IServiceContext* context, const IVCString* extensionId)
    : m_extensionId(CopyText(extensionId)), m_name(name) {
  RequireInput(context, "context");
  m_appServices = context->Get<IAppServices>();
  m_applicationCallbacks = context->Get<IApplicationCallbacks>();
}

void ScriptEvaluation::RequireInput(const void* input, const char* inputName) const {
  if (!input) ThrowInvalidParam("%s: %s may not be NULL", m_name, inputName);
}

ScriptEngine ScriptEvaluation::PrepareEngine() {
  const ExtensionRecord* record = m_appServices->FindExtension(m_extensionId.get());
  ThrowUnless(record, VantrellErrorCode_extensionNotFound, "%s: Extension not found: %@", m_name, m_extensionId);

  ScriptEngine engine(*m_appServices, *m_applicationCallbacks, *record);
  // The record was just found, and no callback has run since.
  if (ScriptEngine::IsPrepared(*record)) return engine;
  ThrowUnless(engine.Allocate() == VantrellErrorCode_success, VantrellErrorCode_engineAllocationFailure,
              "%s: Failed to allocate scripting engine <%s>", m_name, engine.Id());
  if (const int code = engine.AddIncludePath()) {
    ThrowVantrellException(code, "%s: Failed to add search include path <%@> on script engine <%s>", m_name,
                           engine.IncludePath(), engine.Id());
  }
  if (engine.NeedsScriptFile()) EvaluateScriptFile(engine);
  return engine;
}

void ScriptEvaluation::EvaluateScriptFile(ScriptEngine& engine) {
  std::string script;
  try {
    script = engine.ReadScriptFile();
  } catch (const IVCException& exception) {
    ThrowVantrellException(VantrellErrorCode_scriptFileLoadFailure,
                           "%s: Failed to evaluate script file for scripting engine <%s> (%@)", m_name, engine.Id(),
                           exception);
  }
  const char* ignored = nullptr;
  ThrowUnless(m_applicationCallbacks->EvalScript(engine.Id(), script.c_str(), &ignored) == VantrellErrorCode_success,
              VantrellErrorCode_scriptFileLoadFailure, "%s: Failed to evaluate script file for scripting engine <%s>",
              m_name, engine.Id());
  engine.MarkScriptFileLoaded();
}

void ScriptEvaluation::Evaluate(const ScriptEngine& engine, const IVCString* script) {
  const char* result = nullptr;
  if (const int code = m_applicationCallbacks->EvalScript(engine.Id(), script->UTF8CString(), &result))
    ThrowVantrellException(code, "%s: Failed to evaluate script for engine <%s>", m_name, engine.Id());
  m_result = VCString::FromUTF8(OrEmpty(result));
}

CmdEvalScriptImpl::CmdEvalScriptImpl(IServiceContext* context, const IVCString* extensionId,
                                     const IVCString* functionName, const IVCList* parameterList)
    : CmdEvalScript("EvalScript", context, extensionId),
      m_functionName(CopyText(functionName)),
      m_parameterList(VCPtr<IVCList>::InitClone(parameterList)) {}

int CmdEvalScriptImpl::Execute() {
  ThrowUnless(!g_scriptRunning, VantrellErrorCode_unexpectedValue, "EvalScript: Script already running");
  g_scriptRunning = true;
  Finally done([] { g_scriptRunning = false; });

  RequireInput(m_extensionId.get(), "m_extensionId");
  RequireInput(m_functionName.get(), "m_functionName");
  RequireInput(m_parameterList.get(), "m_parameterList");
  const ScriptEngine engine = PrepareEngine();
  Evaluate(engine, BuildCallText(m_functionName, m_parameterList));
  return VantrellErrorCode_success;
}

IVCString* CmdEvalScriptImpl::BuildCallText(const IVCString* functionName, const IVCList* parameterList) {
  Require(functionName, "EvalScript: functionName may not be NULL");
  Require(parameterList, "EvalScript: parameterList may not be NULL");

  IVCMutableString* arguments = MutableString::New();
  const char* separator = "";
  for (IVCType* parameter : Each(parameterList)) {
    if (const auto* text = As<IVCString>(parameter))
      arguments->AppendFormat("%s'%@'", separator, EscapeScriptString(text));
    else
      arguments->AppendFormat("%s%@", separator, parameter);
    separator = ", ";
  }
  return VCString::Format("%@(%@)", functionName, arguments);
}

CmdEvalRawScriptImpl::CmdEvalRawScriptImpl(IServiceContext* context, const IVCString* extensionId,
                                           const IVCString* rawScript, const IVCString* requestId)
    : CmdEvalRawScript("EvalRawScript", context, extensionId),
      m_rawScript(CopyText(rawScript)),
      m_internalID(CopyText(requestId)) {}

int CmdEvalRawScriptImpl::Execute() {
  RequireInput(m_extensionId.get(), "m_extensionId");
  RequireInput(m_rawScript.get(), "m_rawScript");
  RequireInput(m_internalID.get(), "m_internalID");
  Evaluate(PrepareEngine(), m_rawScript);
  return VantrellErrorCode_success;
}

}  // namespace tovi::commands
