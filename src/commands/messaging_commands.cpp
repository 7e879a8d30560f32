#include "commands/messaging_commands.h"

namespace tovi::commands {
namespace {

std::string PayloadOf(const std::string& data) {
  constexpr std::string_view kStartTag = "<payload>";
  const size_t startTag = data.find(kStartTag), end = data.find("</payload>");
  if (startTag == data.npos || end == data.npos || end < startTag) return {};
  const size_t start = startTag + kStartTag.size();
  return data.substr(start, end - start);
}

}  // namespace

bool borvix::ChangeListening(IBorvixService& service, bool adds, const std::string& type,
                             services::borvix::MessageListenerCallback listener, void* token) {
  if (adds) return service.AddMessageListener(type.c_str(), listener, token);
  return service.RemoveMessageListener(type.c_str(), listener, token);
}

bool BorvixDispatchMessage::Ask(IBorvixService& service, const std::string& type, const std::string& data) {
  ThrowUnless(!service.IsReserved(type), VantrellErrorCode_invalidParam,
              "CmdBorvixDispatchMessageImpl, the type %s is the library's own", type.c_str());
  return service.DispatchMessage({.type = type, .payload = PayloadOf(data)}, true);
}

}  // namespace tovi::commands
