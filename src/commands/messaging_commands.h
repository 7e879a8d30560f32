// An HTML panel's messages to and questions about other applications. Only the two listener commands need the UI
// thread.
#pragma once

#include <string>
#include <vector>

#include "commands/service_command.h"
#include "services/messaging/messaging_service.h"

namespace tovi::commands {

// The kinds of result.

// A "no" of the messaging service is the code VantrellErrorCode_internalError.
class CmdBorvixAnswer : public CmdExtensionCall {
 protected:
  static int Keep(bool answer) { return answer ? VantrellErrorCode_success : VantrellErrorCode_internalError; }
};

class CmdBorvixAppPath : public CmdExtensionCall {
 public:
  // Empty for an application that is not known.
  IVCString* GetResult() const { return VCString::FromUTF8(m_path); }

 protected:
  int Keep(std::string path) {
    m_path = std::move(path);
    return VantrellErrorCode_success;
  }

 private:
  std::string m_path;
};

class CmdBorvixTargetSpecifiers : public CmdExtensionCall {
 public:
  // Strings.
  IVCList* GetResult() const { return m_specifiers; }

 protected:
  int Keep(const std::vector<std::string>& specifiers) {
    for (const std::string& specifier : specifiers) m_specifiers->Add(VCString::FromUTF8(specifier));
    return VantrellErrorCode_success;
  }

 private:
  VCPtr<IVCMutableList> m_specifiers = MutableList::New();
};

namespace borvix {

// A copy of a text that must be neither null nor empty.
inline std::string Required(const IVCString* text, const char* message) { return RequireText(text, message)->ToUTF8(); }

bool ChangeListening(IBorvixService& service, bool adds, const std::string& type,
                     services::borvix::MessageListenerCallback listener, void* token);

}  // namespace borvix

// `listener` gets `token` as its context.
template <bool kAdds, const char* kMissingType>
struct BorvixListening {
  static auto Take(const IVCString* type, services::borvix::MessageListenerCallback listener, void* token) {
    return std::tuple{borvix::Required(type, kMissingType), listener, token};
  }
  static bool Ask(IBorvixService& service, const std::string& type, services::borvix::MessageListenerCallback listener,
                  void* token) {
    return borvix::ChangeListening(service, kAdds, type, listener, token);
  }
};

inline constexpr char kAddMissesType[] = "CmdBorvixAddMessageListenerImpl, type not specified";
inline constexpr char kRemoveMissesType[] = "CmdBorvixRemoveMessageListenerImpl, type not specified";
using CmdBorvixAddMessageListenerImpl = ServiceCommand<CmdBorvixAnswer, BorvixListening<true, kAddMissesType>>;
using CmdBorvixRemoveMessageListenerImpl = ServiceCommand<CmdBorvixAnswer, BorvixListening<false, kRemoveMissesType>>;

// `data` has the payload in Base64 between <payload> and </payload>. Without those the payload is empty. A type that
// the library reserves for itself is refused.
struct BorvixDispatchMessage {
  static auto Take(const IVCString* type, const IVCString* data) {
    return std::tuple{borvix::Required(type, "CmdBorvixDispatchMessageImpl, type not specified"),
                      Require(data, "CmdBorvixDispatchMessageImpl, data not specified")->ToUTF8()};
  }
  static bool Ask(IBorvixService& service, const std::string& type, const std::string& data);
};
using CmdBorvixDispatchMessageImpl = ServiceCommand<CmdBorvixAnswer, BorvixDispatchMessage>;

struct BorvixGetAppPath {
  static auto Take(const IVCString* targetSpecifier) {
    return std::tuple{borvix::Required(targetSpecifier, "CmdBorvixGetAppPathImpl, targetSpecifier not specified")};
  }
  static std::string Ask(IBorvixService& service, const std::string& targetSpecifier) {
    return service.GetAppPath(targetSpecifier);
  }
};
using CmdBorvixGetAppPathImpl = ServiceCommand<CmdBorvixAppPath, BorvixGetAppPath>;

struct BorvixGetTargetSpecifiers {
  static constexpr const char* kContextNotSet = "CmdBorvixGetTargetSpecifiersImpl, context not set";
  static std::tuple<> Take() { return {}; }
  static std::vector<std::string> Ask(IBorvixService& service) { return service.GetTargetSpecifiers(); }
};
using CmdBorvixGetTargetSpecifiersImpl = ServiceCommand<CmdBorvixTargetSpecifiers, BorvixGetTargetSpecifiers>;

// What the two yes-or-no questions about an application differ in.
struct BorvixQuestionForm {
  bool (IBorvixService::*ask)(const std::string& targetSpecifier);
  const char* missingTarget;
};

template <const BorvixQuestionForm& kForm>
struct BorvixQuestion {
  static auto Take(const IVCString* targetSpecifier) {
    return std::tuple{borvix::Required(targetSpecifier, kForm.missingTarget)};
  }
  static bool Ask(IBorvixService& service, const std::string& targetSpecifier) {
    return (service.*kForm.ask)(targetSpecifier);
  }
};

inline constexpr BorvixQuestionForm kIsAppInstalled{&IBorvixService::IsAppInstalled,
                                                    "CmdBorvixIsAppInstalledImpl, targetSpecifier not specified"};
inline constexpr BorvixQuestionForm kIsAppRunning{&IBorvixService::IsAppRunning,
                                                  "CmdBorvixIsAppRunningImpl, targetSpecifier not specified"};
using CmdBorvixIsAppInstalledImpl = ServiceCommand<CmdBorvixAnswer, BorvixQuestion<kIsAppInstalled>>;
using CmdBorvixIsAppRunningImpl = ServiceCommand<CmdBorvixAnswer, BorvixQuestion<kIsAppRunning>>;

// Only the `focus` text "true" asks for the focus.
struct BorvixLaunchApp {
  static auto Take(const IVCString* targetSpecifier, const IVCString* focus, const IVCString* commandLine) {
    return std::tuple{borvix::Required(targetSpecifier, "CmdBorvixLaunchAppImpl, targetSpecifier not specified"),
                      RequireText(focus, "CmdBorvixLaunchAppImpl, focus not specified")->Equals("true"_s),
                      Require(commandLine, "CmdBorvixLaunchAppImpl, cmdLine not specified")->ToUTF8()};
  }
  static bool Ask(IBorvixService& service, const std::string& targetSpecifier, bool focus,
                  const std::string& commandLine) {
    return service.LaunchApp(targetSpecifier, focus, commandLine);
  }
};
using CmdBorvixLaunchAppImpl = ServiceCommand<CmdBorvixAnswer, BorvixLaunchApp>;

}  // namespace tovi::commands
