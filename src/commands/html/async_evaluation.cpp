#include "commands/html/async_evaluation.h"

#include <map>

#include "commands/html/eval_script_queue.h"
#include "core/host/c_text.h"
#include "foundation/base/token.h"

namespace tovi::commands {
namespace {

using services::ui::html::JSEvalScriptQueue;
using services::ui::html::kEvalScriptError;

std::map<void*, CmdAsyncEvalRawScriptImpl*> g_waiting;

int Fail(int code, const char* format, const auto&... arguments) {
  VCLog::Error(format, arguments...);
  return code;
}

}  // namespace

CmdAsyncEvalRawScriptImpl::CmdAsyncEvalRawScriptImpl(const IServiceContext& context, std::string extensionId,
                                                     std::string rawScript, EvalScriptCommand& owner)
    : m_extensionId(std::move(extensionId)),
      m_rawScript(std::move(rawScript)),
      m_evalScriptCommand(owner),
      m_appServices(context.Get<IAppServices>()),
      m_applicationCallbacks(context.Get<IApplicationCallbacks>()) {}

int CmdAsyncEvalRawScriptImpl::Execute() {
  if (m_rawScript.empty()) return Fail(VantrellErrorCode_invalidParam, "AsyncEvalRawScript: m_rawScript is empty");

  const ExtensionRecord* record = m_appServices->FindExtension(m_extensionId);
  if (!record)
    return Fail(VantrellErrorCode_extensionNotFound, "AsyncEvalRawScript: Extension not found: %s", m_extensionId);

  m_engine.emplace(*m_appServices, *m_applicationCallbacks, *record);
  if (const int code = m_engine->Allocate()) {
    return Fail(VantrellErrorCode_engineAllocationFailure,
                "AsyncEvalRawScript: Failed to allocate scripting engine <%s> with error code %d", m_engine->Id(),
                code);
  }
  if (const int code = AddIncludePath()) return code;
  return m_engine->NeedsScriptFile() ? StartScriptFile() : Start(m_rawScript, OnScriptEvaluated);
}

int CmdAsyncEvalRawScriptImpl::AddIncludePath() {
  constexpr int kIncludePathRefused = 44;
  try {
    const int code = m_engine->AddIncludePath();
    if (code == VantrellErrorCode_success) return code;
    return Fail(kIncludePathRefused,
                "AsyncEvalRawScript: Failed to add search include path <%@> on script engine <%s> with error code %d",
                m_engine->IncludePath(), m_engine->Id(), code);
  } catch (...) {
    return Fail(kIncludePathRefused, "AsyncEvalRawScript: Failed to add search include path <%s> on script engine <%s>",
                m_engine->ScriptPath(), m_engine->Id());
  }
}

int CmdAsyncEvalRawScriptImpl::StartScriptFile() {
  try {
    m_scriptFileContent = m_engine->ReadScriptFile();
  } catch (...) {
    return Fail(VantrellErrorCode_scriptFileLoadFailure,
                "AsyncEvalRawScript: Failed to evaluate script file for scripting engine <%s>", m_engine->Id());
  }
  return Start(m_scriptFileContent, OnScriptFileEvaluated);
}

int CmdAsyncEvalRawScriptImpl::Start(const std::string& script, VantrellEvalScriptCompletion completion) {
  m_ticket = g_waiting.emplace(NewToken(), this).first->first;
  m_insideHostCall = true;
  Finally returned([this] { m_insideHostCall = false; });
  try {
    const int code = m_applicationCallbacks->EvalScriptAsync(m_engine->Id(), script.c_str(), completion, m_ticket);
    if (code == VantrellErrorCode_success) return code;
    VCLog::Error(
        "AsyncEvalRawScript: Failed to evaluate script for scripting engine <%s> with error code %d. The script is %s",
        m_engine->Id(), code, script);
  } catch (...) {
    VCLog::Error("AsyncEvalRawScript: Failed to evaluate script for scripting engine <%s>. The script is %s",
                 m_engine->Id(), script);
  }
  EndAsync();
  return VantrellErrorCode_evalScriptCallbackFailed;
}

void CmdAsyncEvalRawScriptImpl::EndAsync() { g_waiting.erase(std::exchange(m_ticket, nullptr)); }

void CmdAsyncEvalRawScriptImpl::Complete(void* ticket, const char* callbackName, int code, const char* result,
                                         auto&& action) {
  GuardedInPool(callbackName, [&] {
    VCLog::Info("%s is called with error code %d, result %s", callbackName, code, result);
    const auto found = g_waiting.find(ticket);
    if (found == g_waiting.end()) return;

    CmdAsyncEvalRawScriptImpl& command = *found->second;
    const VCPtr<EvalScriptCommand> owner = &command.m_evalScriptCommand;
    command.EndAsync();
    try {
      if (code == VantrellErrorCode_success)
        action(command);
      else
        owner->SendReply(kEvalScriptError);
    } catch (...) {
      VCLog::Error("AsyncEvalRawScript: Failed in %s", callbackName);
    }
    // Inside the host's call the queue is still running the owner, and goes on by itself afterwards.
    if (!command.m_insideHostCall) JSEvalScriptQueue::GetInstance().Resume(owner);
  });
}

void CmdAsyncEvalRawScriptImpl::OnScriptEvaluated(void* ticket, int code, const char* result) {
  Complete(ticket, "AsyncEvalScriptCallback", code, result,
           [&](CmdAsyncEvalRawScriptImpl& command) { command.m_evalScriptCommand.SendReply(OrEmpty(result)); });
}

void CmdAsyncEvalRawScriptImpl::OnScriptFileEvaluated(void* ticket, int code, const char* result) {
  Complete(ticket, "AsyncEvalScriptFileCallback", code, result,
           [](CmdAsyncEvalRawScriptImpl& command) { command.m_engine->MarkScriptFileLoaded(); });
}

}  // namespace tovi::commands
