// The pattern of every request that an extension makes, whichever front end it comes through.
//
// A command is two classes. CmdX is what a front end reads: the results, which the command keeps. CmdXImpl does the
// work: its constructor takes the service context and then the inputs, checks them in that order and looks its services
// up. A command runs once, inside a pool, and on the UI thread unless it says otherwise:
//
//   IVCString* url = RunChecked<CmdGetSystemPathImpl>(context, extensionId, type)->GetPath();
#pragma once

#include "core/host/app_services.h"
#include "core/service/service.h"
#include "core/service/vantrell_exception.h"
#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

class CmdExtensionCall : public tovi::IVCType {
 public:
  // A VantrellErrorCode, or a code of the host's own. Most failures are thrown instead.
  virtual int Execute() = 0;
};

namespace tovi::services::extensioncalls::commands {

// A failure whose request status matters to the caller, such as a request that the host denied.
class CommandException : public VCException {
 public:
  CommandException(VantrellRequestResult status, int code, const IVCString* message)
      : VCException(message), m_code(code), m_status(status) {}

  int GetErrorCode() const { return m_code; }
  VantrellRequestResult GetRequestStatus() const { return m_status; }

 private:
  int m_code;
  VantrellRequestResult m_status;
};

}  // namespace tovi::services::extensioncalls::commands

namespace tovi::commands {

using services::extensioncalls::commands::CommandException;

[[noreturn]] void ThrowCommandException(VantrellRequestResult status, int code, const char* format,
                                        const auto&... arguments) {
  throw CommandException(status, code, VCString::FormatRef(format, arguments...).get());
}

// For front ends. The command lives until the pool ends, whatever happens.

// Answers the command's code.
template <class Command>
int RunCommand(const auto&... inputs) {
  return New<Command>(inputs...)->Execute();
}

// Answers the command, for its results, whatever its code.
template <class Command>
Command* RunUnchecked(const auto&... inputs) {
  Command* command = New<Command>(inputs...);
  command->Execute();
  return command;
}

// Throws any other code than success as an internal error.
inline void RequireSuccess(int code) {
  ThrowUnless(code == VantrellErrorCode_success, VantrellErrorCode_internalError,
              "result != VantrellErrorCode_success");
}

// Answers the command, which must have succeeded.
template <class Command>
Command* RunChecked(const auto&... inputs) {
  Command* command = New<Command>(inputs...);
  RequireSuccess(command->Execute());
  return command;
}

// A call of a front end's: the commands it runs and its arguments, converted from the form in which they came.
// `Arguments` has size(), and Text(index) and Flag(index) for an index below it; Flag answers null for what is no flag.
template <class Arguments>
struct ExtensionCall {
  // Null beyond the last argument.
  IVCString* Text(size_t index) const { return TextOr(index, nullptr); }
  IVCString* TextOr(size_t index, IVCString* absent) const {
    return index < arguments.size() ? arguments.Text(index) : absent;
  }
  IVCString* TextUnlessEmpty(size_t index) const { return IsNullOrEmpty(Text(index)) ? nullptr : Text(index); }
  // The next two throw VantrellErrorCode_invalidParam.
  IVCString* RequiredText(size_t index, const char* meaning) const {
    if (!TextUnlessEmpty(index)) ThrowInvalidParam("%s: Invalid Parameter, %s not specified.", function, meaning);
    return Text(index);
  }
  IVCBool* Flag(size_t index) const {
    IVCBool* flag = index < arguments.size() ? arguments.Flag(index) : nullptr;
    if (!flag) ThrowInvalidParam("%s: Invalid Parameter <%@>", function, Text(index));
    return flag;
  }

  template <class Command>
  Command* Run(const auto&... inputs) const {
    return RunChecked<Command>(context, inputs...);
  }
  // For the commands whose first input is the caller's id.
  template <class Command>
  Command* RunForCaller(const auto&... inputs) const {
    return Run<Command>(callerId, inputs...);
  }

  IServiceContext* context;
  const char* function;       // Begins the messages.
  const IVCString* callerId;  // Null when the arguments name the caller.
  Arguments arguments;
};

struct Failure {
  VantrellRequestResult status;
  int code;

  bool operator==(const Failure&) const = default;
};

// Inside a catch block: what the exception being handled means to the extension that asked.
Failure CurrentFailure();

// For commands. The first three throw VantrellErrorCode_invalidParam with `message`.

template <class T>
T* Require(T* input, const char* message) {
  if (!input) ThrowInvalidParam("%s", message);
  return input;
}

inline void RequireContext(const IServiceContext* context, const char* message = "context not set") {
  Require(context, message);
}

// A copy of a text that must be neither null nor empty.
VCPtr<IVCString> RequireText(const IVCString* text, const char* message);

// A copy of a text that may be null.
inline VCPtr<IVCString> CopyText(const IVCString* text) { return VCPtr<IVCString>::InitClone(text); }

// Throws VantrellErrorCode_extensionNotFound. The host may remove the record from inside any of its callbacks, so ask
// again after calling one.
ExtensionRecord& RequireRecord(const IAppServices* appServices, const IVCString* extensionId);

}  // namespace tovi::commands
