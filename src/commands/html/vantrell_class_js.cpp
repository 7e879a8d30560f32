/*
 * Implements general functions of VantrellClassJS, such as events, scripts, menus and host
 * queries, on top of commands. A function wraps its inputs as foundation objects, runs a command
 * with m_context and reduces the result to a string or a code. That work sits in a lambda which
 * AnswerCode, AnswerText or AnswerJson calls, so an exception in it becomes a log line and an
 * answer. Whatever stands outside the lambda lacks that protection.
 */
#include "commands/html/vantrell_class_js.h"

#include "commands/event_commands.h"
#include "commands/extension_commands.h"
#include "commands/html/json_answers.h"
#include "commands/html/script_frame.h"
#include "commands/menu_commands.h"
#include "commands/script_commands.h"
#include "commands/system_commands.h"
#include "core/host/system_paths.h"
#include "foundation/data/json.h"

namespace tovi::services::ui::html {
namespace {

using namespace tovi::commands;

// Null for a kind that is not known.
const char* PathKeyOf(std::string_view kind) {
  // Two kinds may share a key: "extension" and "application" both give kApplicationPathKey. Names
  // are compared exactly, including case.
  static constexpr std::pair<std::string_view, const char*> kPathKinds[] = {
      {"userData", kUserDataPathKey},       {"commonFiles", kCommonFilesPathKey},
      {"myDocuments", kMyDocumentsPathKey}, {"application", kApplicationPathKey},
      {"extension", kApplicationPathKey},   {"hostApplication", kHostApplicationPathKey},
  };
  for (const auto& [name, key] : kPathKinds) {
    if (name == kind) return key;
  }
  return nullptr;
}

// Reads a JSON array of ids, skipping nulls: ["a", null, "b"] gives a set of "a" and "b". Call it
// inside a frame, since parsing can fail.
IVCSet* ParseExtensionIds(std::string_view json) {
  IVCMutableSet* ids = MutableSet::New();
  // An empty text is not valid JSON, so it is answered with an empty set before the parser sees
  // it.
  if (json.empty()) return ids;
  for (IVCType* id : Each(Cast<IVCList>(VCJSON::Parse(String(json))))) {
    if (!As<IVCNull>(id)) ids->Add(Cast<IVCString>(id));
  }
  return ids;
}

}  // namespace

int VantrellClassJS::dispatchEvent(Text senderId, Text type, Text scope, Text appId, Text extensionId,
                                   Text data) const {
  return AnswerCode("dispatchEvent", [&] {
    return RunCommand<CmdDispatchEventImpl>(m_context, String(senderId), String(type), String(scope), String(appId),
                                            String(extensionId), String(data));
  });
}

std::string VantrellClassJS::evalScript(Text extensionId, Text script, Text requestId) const {
  const auto evaluate = [&] {
    return RunChecked<CmdEvalRawScriptImpl>(m_context, String(extensionId), String(script), String(requestId))
        ->GetResult();
  };
  // Every failure gives the same kEvalScriptError; the actual cause is found only in the log.
  return AnswerText("evalScript", evaluate, kEvalScriptError);
}

std::string VantrellClassJS::getSystemPath(Text extensionId, Text kind) const {
  const char* key = PathKeyOf(kind);
  // Answered before the frame and the command, so an unknown kind leaves no log line here.
  if (!key) return "Invalid Input Params";
  return AnswerText("getSystemPath", [&] {
    return RunChecked<CmdGetSystemPathImpl>(m_context, String(extensionId), String(key))->GetPath();
  });
}

int VantrellClassJS::requestOpenExtension(Text extensionId, Text targetId, Text parameters) const {
  return AnswerCode("requestOpenExtension", [&] {
    // The asking extension comes before the one to open. Both ids are strings, so swapping them
    // would compile.
    return RunCommand<CmdLoadExtensionImpl>(m_context, String(extensionId), String(targetId), String(parameters));
  });
}

std::string VantrellClassJS::dumpInstallationInfo() const {
  return AnswerText("dumpInstallationInfo",
                    [&] { return RunUnchecked<CmdDumpInstallationInfoImpl>(m_context)->GetResult(); });
}

std::string VantrellClassJS::getCurrentOlkUserId() const {
  const auto ask = [&] { return RunUnchecked<CmdGetCurrentOlkUserIdImpl>(m_context)->GetUserId(); };
  // The given failure text keeps an error's name from being taken for a user id.
  return AnswerText("getCurrentOlkUserId", ask, "");
}

int VantrellClassJS::setPanelMenu(Text extensionId, Text xml) const {
  return AnswerCode("setPanelMenu",
                    [&] { return RunCommand<CmdSetPanelMenuImpl>(m_context, String(extensionId), String(xml)); });
}

int VantrellClassJS::updatePanelMenuItem(Text extensionId, Text label, bool enabled, bool checked) const {
  return AnswerCode("updatePanelMenuItem", [&] {
    return RunCommand<CmdUpdatePanelMenuItemImpl>(m_context, String(extensionId), String(label), Bool::ValueOf(enabled),
                                                  Bool::ValueOf(checked));
  });
}

std::string VantrellClassJS::getNetworkPreferences(Text extensionId) const {
  return AnswerJson("getNetworkPreferences", [&] {
    // The conversion runs inside the frame too, so its exceptions are logged and answered like
    // those of the command.
    return NetworkPreferencesToJson(*RunChecked<CmdGetNetworkPreferencesImpl>(m_context, String(extensionId)));
  });
}

std::string VantrellClassJS::getHostEnvironment(Text extensionId) const {
  return AnswerJson("getHostEnviroment", [&] {
    return HostEnvironmentToJson(*RunUnchecked<CmdGetHostEnvironmentImpl>(m_context, String(extensionId)));
  });
}

std::string VantrellClassJS::getHostCapabilities(Text extensionId) const {
  const auto ask = [&] { return RunUnchecked<CmdGetHostCapabilitiesImpl>(m_context, String(extensionId))->GetJson(); };
  // The failure text keeps an error's name from being read as JSON. Whenever the text ends up
  // empty, the next line answers the JSON of default capabilities instead.
  std::string json = AnswerText("getHostCapabilities", ask, "");
  if (json.empty()) return CapabilitiesToJson({});
  return json;
}

std::string VantrellClassJS::getExtensions(Text ids) const {
  return AnswerJson("getExtensions", [&] {
    // The ids are parsed within the lambda, so malformed JSON from a page ends as a logged
    // failure.
    return ExtensionsToJson(*RunUnchecked<CmdGetExtensionsImpl>(m_context, ParseExtensionIds(ids)));
  });
}

std::string VantrellClassJS::initResourceBundle(Text extensionId) const {
  return AnswerJson("initResourceBundle", [&] {
    // The command may run unchecked because LocalizedValuesToJson throws for one that has failed.
    return LocalizedValuesToJson(*RunUnchecked<CmdGetLocalizedValuesImpl>(m_context, String(extensionId)));
  });
}

}  // namespace tovi::services::ui::html
