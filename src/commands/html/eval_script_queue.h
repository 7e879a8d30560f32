// The evalScript requests of all panels. The host evaluates one at a time, and they are answered in arrival order.
#pragma once

#include <list>
#include <mutex>

#include "commands/html/eval_script_command.h"
#include "foundation/thread/mutex.h"

namespace tovi::services::ui::html {

// Posted to the message window of the head's panel, whose procedure calls ExecuteCommand.
inline constexpr UINT kRunQueueHeadMessage = WM_USER + 1001;

// Holds EvalScriptCommands, and the CloseExtensionCommands of panels that wait for theirs. [UI thread, but for Enqueue]
class JSEvalScriptQueue final : public IVCType {
 public:
  static JSEvalScriptQueue& GetInstance();

  // Hand the last reference over, so that the panel is released on the UI thread. False, and the command not taken,
  // when the panel has limits::kQueuedScriptsPerPanel queued. [any thread]
  bool Enqueue(VCPtr<EvalScriptCommand> command);

  // Runs the head, unless that is running already or waits for the host. So a stray message does no harm.
  void ExecuteCommand();

  // For a head that has waited for the host: it leaves the queue when it has replied, and else runs again.
  void Resume(const ICommand* command);

  // 0 when the panel may go. Else VantrellErrorCode_needToWaitFinishExecutingEvalScript, and the panel is asked to
  // unload again after its last script.
  int PrepareUnload(IHtmlExtension* panel);

  // They get no reply. One that is running lives until it returns.
  void RemoveCommandsOfExtension(const IHtmlExtension* panel);

 private:
  using Commands = std::list<VCPtr<ICommand>>;

  // These need the lock.
  Commands::const_iterator FindCommandOfExtension(const IHtmlExtension* panel) const;
  void PostHead();

  // Never held while a command runs or is released: releasing a panel waits for other threads.
  Mutex m_lock;
  Commands m_commands;
  bool m_headIsBusy = false;
};

}  // namespace tovi::services::ui::html
