#include "ui/rpc/procedure.h"

#include <cstring>
#include <mutex>

#include "commands/html/eval_script_queue.h"
#include "commands/html/html_commands.h"
#include "core/host/application_callbacks.h"
#include "core/host/request_limits.h"
#include "foundation/thread/mutex.h"
#include "ui/html/engine_texts.h"
#include "ui/rpc/panel_map.h"

namespace tovi::services::ui::html {
namespace {

// Held for a whole request, waits included, and taken before the map's lock. The UI thread never takes it.
Mutex g_rpcRoutineLock;

// 0, which no engine has, when the runtime cannot tell.
DWORD GetCallerProcessId() {
  unsigned long processId = 0;
  return I_RpcBindingInqLocalClientPID(nullptr, &processId) == RPC_S_OK ? processId : 0;
}

void VisitCallersPanel(const char* engineId, const PanelAction& action) {
  const DWORD caller = GetCallerProcessId();
  const PanelVisit visit;
  if (IHtmlExtension* panel = visit.Find(engineId, caller)) action(*panel);
}

}  // namespace

bool ServeInPool(const std::function<void()>& body) noexcept {
  bool refused = false;
  const bool served = GuardedInPool("Engine call", [&] {
    try {
      body();
    } catch (const RefusedCall&) {
      refused = true;
    }
  });
  return served && !refused;
}

void CopyResultToRpcBuffer(const std::optional<std::string>& text, OutText* result) {
  result->text = text ? static_cast<char*>(midl_user_allocate(text->size() + 1)) : nullptr;
  if (result->text) std::strcpy(result->text, text->c_str());
}

void WithPanel(const char* engineId, const PanelAction& action) {
  const std::lock_guard lock(g_rpcRoutineLock);
  VisitCallersPanel(engineId, action);
}

void WithOpenPanel(const char* engineId, const PanelAction& action) {
  WithPanel(engineId, [&](IHtmlExtension& panel) {
    if (!panel.IsClosing()) action(panel);
  });
}

Outcome RunAndWait(const char* engineId, const CommandFactory& make, CommandRunner runner) {
  const std::lock_guard lock(g_rpcRoutineLock);
  VCPtr<ICommand> command;
  VisitCallersPanel(engineId, [&](IHtmlExtension& panel) {
    if (!panel.IsClosing()) command = make(panel);
  });
  if (!command) return {};

  const Finally release([&] { ReleaseCommand(std::move(command)); });
  if (!runner(*command)) return {};
  return {command->TakeResult(), command->GetFlag(), command->GetCode()};
}

void EnqueueScript(const char* engineId, const std::string& script, const std::string& requestId) {
  HWND refusedEngine = nullptr;
  WithOpenPanel(engineId, [&](IHtmlExtension& panel) {
    const bool isAsync = panel.GetServiceContext()->Get<IApplicationCallbacks>()->IsEvalScriptAsyncAvailable();
    RefusalLog& refusals = panel.GetPageShare().refusedScripts;
    if (JSEvalScriptQueue::GetInstance().Enqueue(Make<EvalScriptCommand>(&panel, script, requestId, isAsync)))
      return refusals.EndRun();
    refusals.Refuse("The page of %s has %d scripts queued, as many as a page may have; refused another",
                    panel.GetExtensionData().extensionUTF8Id, limits::kQueuedScriptsPerPanel);
    refusedEngine = panel.FindEngineWindow();
  });
  // Answered as a failed evaluation, and at once: the UI thread may be busy for a long while. Past the visit, which
  // must not wait for the engine. One of a closing panel gets no reply.
  if (refusedEngine) SendCopyDataToEngineWindow(refusedEngine, requestId, kEvalScriptError);
}

void ClosePanel(const char* engineId) {
  WithOpenPanel(engineId, [](IHtmlExtension& panel) {
    panel.SetIsClosing(ClosingReason::kEngineRequest);
    PostCommand(Make<CloseExtensionCommand>(&panel));
  });
}

}  // namespace tovi::services::ui::html
