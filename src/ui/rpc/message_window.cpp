#include "ui/rpc/message_window.h"

#include "commands/html/eval_script_queue.h"
#include "core/service/library.h"
#include "ui/rpc/panel_map.h"

namespace tovi::services::ui::html {
namespace {

constexpr UINT kRunCommandMessage = WM_USER + 1000;

LRESULT CALLBACK HtmlMessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunCommandMessage && message != kRunQueueHeadMessage)
    return HiddenWindowDefault(window, message, wParam, lParam);

  GuardedInPool("HtmlMessageWindowProc", [&] {
    if (message == kRunQueueHeadMessage) return JSEvalScriptQueue::GetInstance().ExecuteCommand();
    if (auto request = TakeRequest(window, message, lParam)) (*request)();
  });
  return 0;
}

// A page's posted command, with its part of the page's share, which goes back before the command lets the panel go.
struct PagesCommand {
  PagesCommand(VCPtr<ICommand> posted, size_t bytes) : command(std::move(posted)), share(bytes) {}
  PagesCommand(PagesCommand&& other) noexcept
      : command(std::move(other.command)), share(std::exchange(other.share, kNoShare)) {}
  ~PagesCommand() {
    if (share != kNoShare) command->GetExtension()->GetPageShare().posts.Give(share);
  }

  static constexpr size_t kNoShare = SIZE_MAX;
  VCPtr<ICommand> command;
  size_t share;
};

bool PostToPanel(const IHtmlExtension& panel, Request request) {
  return PostRequest(panel.GetMessageWindow(), kRunCommandMessage, std::move(request));
}

// A request that was on its way when its panel's unload began still runs, once: the command holds the panel. What a
// panel that is gone cannot take, such as a listener, it refuses itself. Only the library's end stops it.
bool RunUnlessTerminating(ICommand& command) {
  if (g_isTerminating) return false;
  command.Execute();
  return true;
}

}  // namespace

bool CreateMessageWindow(OwnedWindow& window) {
  if (window.Create({.className = L"tovi.services.ui.html.MessageHwndClassName", .procedure = HtmlMessageWindowProc}))
    return true;
  VCLog::Error("Error creating HTML message HWND");
  return false;
}

bool PostCommand(VCPtr<ICommand> command) {
  const IHtmlExtension& panel = *command->GetExtension();
  return PostToPanel(panel, [command = std::move(command)] { RunUnlessTerminating(*command); });
}

bool PostPagesCommand(VCPtr<ICommand> command, size_t bytes) {
  IHtmlExtension& panel = *command->GetExtension();
  PageShare& share = panel.GetPageShare();
  if (!share.posts.Take(bytes)) {
    share.refusedPosts.Refuse(
        "The page of %s has %d requests of %d bytes waiting for the host, as much as a page may have; refused another "
        "of %d bytes",
        panel.GetExtensionData().extensionUTF8Id, share.posts.Count(), share.posts.Bytes(), bytes);
    return false;
  }
  share.refusedPosts.EndRun();
  return PostToPanel(panel,
                     [posted = PagesCommand(std::move(command), bytes)] { RunUnlessTerminating(*posted.command); });
}

bool SendCommand(ICommand& command) {
  SendRequest(command.GetExtension()->GetMessageWindow(), kRunCommandMessage,
              [command = VCPtr(&command)] { command->NoteRun(RunUnlessTerminating(*command)); });
  return command.HasRun();
}

void ReleaseCommand(VCPtr<ICommand> command) noexcept {
  const IHtmlExtension* panel = command->GetExtension();
  if (const PanelVisit visit; visit.Contains(panel)) return command.Reset();
  Guarded("ReleaseCommand", [&] { PostToPanel(*panel, [command = std::move(command)] {}); });
}

}  // namespace tovi::services::ui::html
