// The messaging functions of VantrellClassJS.

#include "commands/html/script_frame.h"
#include "commands/html/vantrell_class_js.h"
#include "commands/messaging_commands.h"

namespace tovi::services::ui::html {

using namespace tovi::commands;

std::string VantrellClassJS::borvixGetTargetSpecifiers() const {
  // Serializing happens inside the frame, so its failures are caught as well. What is then
  // answered is the error's plain text and not JSON.
  return AnswerJson("borvixGetTargetSpecifiers",
                    [&] { return RunUnchecked<CmdBorvixGetTargetSpecifiersImpl>(m_context)->GetResult(); });
}

int VantrellClassJS::borvixLaunchApp(Text targetSpecifier, Text focus, Text commandLine) const {
  return AnswerCode("borvixLaunchApp", [&] {
    return RunCommand<CmdBorvixLaunchAppImpl>(m_context, String(targetSpecifier), String(focus), String(commandLine));
  });
}

int VantrellClassJS::borvixIsAppRunning(Text targetSpecifier) const {
  // The command's answer and the code of an exception share one int, so a caller must know the
  // error codes to tell a failure from an answer.
  return AnswerCode("borvixIsAppRunning",
                    [&] { return RunCommand<CmdBorvixIsAppRunningImpl>(m_context, String(targetSpecifier)); });
}

int VantrellClassJS::borvixIsAppInstalled(Text targetSpecifier) const {
  return AnswerCode("borvixIsAppInstalled",
                    [&] { return RunCommand<CmdBorvixIsAppInstalledImpl>(m_context, String(targetSpecifier)); });
}

std::string VantrellClassJS::borvixGetAppPath(Text targetSpecifier) const {
  const auto ask = [&] {
    return RunUnchecked<CmdBorvixGetAppPathImpl>(m_context, String(targetSpecifier))->GetResult();
  };
  // The third argument replaces the error's name, which a caller could otherwise take for a path.
  return AnswerText("borvixGetAppPath", ask, "");
}

// The callback and the token go to the command just as they came. This function neither keeps nor
// frees the token, so its lifetime remains the caller's concern.
int VantrellClassJS::borvixAddMessageListener(Text type, borvix::MessageListenerCallback listener, void* token) const {
  return AnswerCode("borvixAddMessageListener", [&] {
    return RunCommand<CmdBorvixAddMessageListenerImpl>(m_context, String(type), listener, token);
  });
}

// Takes the same three inputs as borvixAddMessageListener, so a caller should keep what it
// registered with.
int VantrellClassJS::borvixRemoveMessageListener(Text type, borvix::MessageListenerCallback listener,
                                                 void* token) const {
  return AnswerCode("borvixRemoveMessageListener", [&] {
    return RunCommand<CmdBorvixRemoveMessageListenerImpl>(m_context, String(type), listener, token);
  });
}

int VantrellClassJS::borvixDispatchMessage(Text type, Text data) const {
  // Unlike dispatchEvent, this passes no sender or extension id; the command gets only the
  // context, type and data.
  return AnswerCode("borvixDispatchMessage",
                    [&] { return RunCommand<CmdBorvixDispatchMessageImpl>(m_context, String(type), String(data)); });
}

}  // namespace tovi::services::ui::html
