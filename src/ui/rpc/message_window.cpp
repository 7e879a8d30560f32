#include "ui/rpc/message_window.h"

#include "commands/html/eval_script_queue.h"
#include "core/service/library.h"
#include "ui/rpc/panel_map.h"

namespace tovi::services::ui::html {
namespace {

constexpr UINT kRunCommandMessage = WM_USER + 1000;
constexpr UINT kReleaseObjectMessage = WM_APP;

// A command whose sender waits. An answer is of no use to the engine of an unloaded panel, and a listener that was
// added for it would never be removed.
class SentRequest final : public IVCType {
 public:
  explicit SentRequest(ICommand* command) : m_command(command) {}

  void Run() {
    if (!PanelVisit().Contains(m_command->GetExtension())) return;
    m_command->Execute();
    m_hasRun = true;
  }
  bool HasRun() const { return m_hasRun; }

 private:
  const VCPtr<ICommand> m_command;
  std::atomic<bool> m_hasRun = false;
};

void Run(IVCType* object) {
  if (g_isTerminating) return;
  if (auto* request = As<SentRequest>(object)) request->Run();
  if (auto* command = As<ICommand>(object)) command->Execute();
}

LRESULT CALLBACK HtmlMessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunCommandMessage && message != kRunQueueHeadMessage && message != kReleaseObjectMessage)
    return DefWindowProcW(window, message, wParam, lParam);

  GuardedInPool("HtmlMessageWindowProc", [&] {
    if (message == kRunQueueHeadMessage) return JSEvalScriptQueue::GetInstance().ExecuteCommand();
    const VCPtr<IVCType> object = TakeAnyObject(window, lParam);
    if (message == kRunCommandMessage) Run(object);
  });
  return 0;
}

}  // namespace

bool CreateMessageWindow(OwnedWindow& window) {
  if (window.Create({.className = L"tovi.services.ui.html.MessageHwndClassName", .procedure = HtmlMessageWindowProc}))
    return true;
  VCLog::Error("Error creating HTML message HWND");
  return false;
}

bool PostCommand(VCPtr<ICommand> command) {
  const HWND window = command->GetExtension()->GetMessageWindow();
  return PostObject(window, kRunCommandMessage, std::move(command));
}

bool SendCommand(ICommand& command) {
  const auto request = Make<SentRequest>(&command);
  SendObject(command.GetExtension()->GetMessageWindow(), kRunCommandMessage, request);
  return request->HasRun();
}

void ReleaseCommand(VCPtr<ICommand> command) noexcept {
  const IHtmlExtension* panel = command->GetExtension();
  if (const PanelVisit visit; visit.Contains(panel)) return command.Reset();
  Guarded("ReleaseCommand", [&] { PostObject(panel->GetMessageWindow(), kReleaseObjectMessage, std::move(command)); });
}

}  // namespace tovi::services::ui::html
