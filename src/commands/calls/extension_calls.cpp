#include "commands/calls/extension_calls.h"

#include <algorithm>
#include <climits>

#include "commands/calls/xml_answers.h"
#include "commands/extension_commands.h"
#include "commands/job_commands.h"
#include "commands/menu_commands.h"
#include "commands/process_commands.h"
#include "commands/script_commands.h"
#include "commands/stage_manager_commands.h"
#include "commands/state_change_commands.h"
#include "commands/system_commands.h"

namespace tovi::commands {
namespace {

struct Call {
  // Null beyond the last parameter.
  IVCString* Text(int index) const {
    return index < parameters->Count() ? Cast<IVCString>(parameters->ObjectAt(index)) : nullptr;
  }
  IVCString* TextOrEmpty(int index) const { return Text(index) ? Text(index) : VCString::Empty(); }
  IVCString* TextUnlessEmpty(int index) const { return IsNullOrEmpty(Text(index)) ? nullptr : Text(index); }

  IVCString* RequiredText(int index, const char* function, const char* meaning) const {
    if (!TextUnlessEmpty(index)) ThrowInvalidParam("%s: Invalid Parameter, %s not specified.", function, meaning);
    return Text(index);
  }
  IVCString* TargetId(const char* function) const { return RequiredText(0, function, "target extension id"); }

  IVCBool* Flag(int index, const char* function) const {
    const IVCString* text = Text(index);
    if (!text->Equals("0"_s) && !text->Equals("1"_s)) ThrowInvalidParam("%s: Invalid Parameter <%@>", function, text);
    return Bool::ValueOf(text->Equals("1"_s));
  }

  // For the commands whose first input is the caller's id.
  template <class Command>
  Command* Run(const auto&... inputs) const {
    return RunChecked<Command>(context, callerId, inputs...);
  }

  IServiceContext* context;
  const IVCString* callerId;
  const IVCList* parameters;
};

// A handler that writes no data is answered with the status alone.
using Data = ResultXmlOutput;

void SetMenu(const Call& call, Data&) { call.Run<CmdSetPanelMenuImpl>(call.Text(0)); }

void RequestStateChange(const Call& call, Data&) {
  RequireSuccess(CreateRequestStateChangeCommand(call.context, call.callerId, call.parameters)->Execute());
}

void GetHostEnvironment(const Call& call, Data& data) {
  WriteHostEnvironment(data, *call.Run<CmdGetHostEnvironmentImpl>());
}

void GetSystemPath(const Call& call, Data& data) {
  data.WriteString("path", call.Run<CmdGetSystemPathImpl>(call.Text(0))->GetPath());
}

void GetPendingStageManagerId(const Call& call, Data& data) {
  data.WriteString("stageManagerId", call.Run<CmdGetPendingStageManagerIdImpl>()->GetStageManagerId());
}

void GetNetworkPreferences(const Call& call, Data& data) {
  const auto* network = call.Run<CmdGetNetworkPreferencesImpl>();
  WriteNetworkState(data, network->IsAppOnline()->BoolValue(), network->GetAdminOnlinePreference()->BoolValue(),
                    network->GetUserOnlinePreference()->BoolValue());
}

void LaunchBrowser(const Call& call, Data&) {
  RunCommand<CmdLaunchBrowserImpl>(call.context, call.callerId, call.Text(0));
}

void Execute(const Call& call, Data&) {
  const IVCList* arguments = MutableList::New()->AddAll(call.parameters)->RemoveRange(0, 1);
  RunCommand<CmdExecuteProcessImpl>(call.context, call.callerId, call.Text(0), arguments);
}

void GetExtensions(const Call& call, Data& data) {
  IVCMutableSet* ids = MutableSet::New();
  for (IVCType* id : Each(call.parameters)) ids->Add(id);
  WriteExtensions(data, *RunChecked<CmdGetExtensionsImpl>(call.context, ids));
}

void SetIsLoaded(const Call& call, Data&) {
  const IVCString* targetId = call.TargetId("SetIsLoaded");
  call.Run<CmdSetIsLoadedImpl>(targetId, call.Flag(1, "SetIsLoaded"));
}

void LoadExtension(const Call& call, Data&) { call.Run<CmdLoadExtensionImpl>(call.Text(0), call.Text(1)); }

void DispatchEvent(const Call& call, Data&) {
  RunChecked<CmdDispatchEventImpl>(call.context, call.Text(0), call.Text(1), call.Text(2), call.TextOrEmpty(3),
                                   call.TextOrEmpty(4));
}

void CheckLoadingQueue(const Call& call, Data& data) {
  const auto* queue = RunUnchecked<CmdCheckLoadingQueueImpl>(call.context, call.callerId);
  data.WriteObjects("extensions", queue->GetResult(), [&](const internal::LoadRequest& request) {
    data.WriteString("extensionId", request.extensionId);
    data.WriteString("startupParams", request.startParameters);
  });
}

void CheckStartOnEvent(const Call& call, Data& data) {
  WriteStartOnEvents(data, *RunChecked<CmdCheckStartOnEventImpl>(call.context, call.TargetId("CheckStartOnEvent")));
}

void GetLocalizedValues(const Call& call, Data& data) {
  const IVCMap* values = call.Run<CmdGetLocalizedValuesImpl>()->GetLocalizedValues();
  data.WriteObjects("localizedValues", Entries<IVCString, IVCString>(values), [&](const auto& entry) {
    data.WriteString("key", entry.first);
    data.WriteString("value", entry.second ? entry.second : VCString::Empty());
  });
}

void SetIsSigned(const Call& call, Data&) {
  const IVCString* targetId = call.TargetId("SetIsSigned");
  const IVCBool* isSigned = call.Flag(1, "SetIsSigned");
  call.Run<CmdSetIsSignedImpl>(targetId, isSigned, call.Flag(2, "SetIsSigned"), Bool::True());
}

void AddJob(const Call& call, Data&) {
  const IVCString* owner = call.RequiredText(0, "AddJob", "owner");
  const IVCString* id = call.RequiredText(1, "AddJob", "id");
  const IVCString* title = call.RequiredText(2, "AddJob", "title");
  call.Run<CmdAddJobImpl>(owner, id, title, call.TextUnlessEmpty(3), call.TextUnlessEmpty(4));
}

void RemoveJob(const Call& call, Data&) { call.Run<CmdRemoveJobImpl>(call.RequiredText(0, "RemoveJob", "id")); }

void GetLumenoOptInState(const Call& call, Data& data) {
  data.WriteNumber("value", call.context->Get<IPreferencesService>()->GetUsageOptInState()->IntValue());
}

void GetLumenoEnvironment(const Call& call, Data& data) {
  const IPreferencesService* preferences = call.context->Get<IPreferencesService>();
  data.WriteString("guid", preferences->GetUsageGUID());
  data.WriteString("productFamily", preferences->GetProductFamily());
}

struct ParameterCount {
  int least;
  int most;
  const char* message;
};

constexpr ParameterCount kAny{0, INT_MAX, ""};
constexpr ParameterCount kOneOrMore{1, INT_MAX, "params.size() > 0"};
constexpr ParameterCount kThreeOrMore{3, INT_MAX, "params.size() >= 3"};
constexpr ParameterCount kNone{0, 0, "params.size() == 0"};
constexpr ParameterCount kOne{1, 1, "params.size() == 1"};
constexpr ParameterCount kTwo{2, 2, "params.size() == 2"};
constexpr ParameterCount kThree{3, 3, "params.size() == 3"};
constexpr ParameterCount kFive{5, 5, "params.size() == 5"};

struct Function {
  std::string_view name;
  ParameterCount count;
  void (*handler)(const Call& call, Data& data);
  bool logsFailure = false;
};

constexpr Function kFunctions[] = {
    {"VantrellSetMenu", kOneOrMore, SetMenu},
    {"VantrellRequestStateChange", kAny, RequestStateChange},
    {"VantrellGetHostEnvironment", kAny, GetHostEnvironment},
    {"VantrellGetSystemPath", kOneOrMore, GetSystemPath},
    {"VantrellGetPendingStageManagerId", kNone, GetPendingStageManagerId},
    {"VantrellGetNetworkPreferences", kNone, GetNetworkPreferences},
    {"VantrellLaunchBrowser", kOne, LaunchBrowser},
    {.name = "VantrellExecute", .count = kOneOrMore, .handler = Execute, .logsFailure = true},
    {"VantrellGetExtensions", kAny, GetExtensions},
    {"VantrellSetIsLoaded", kTwo, SetIsLoaded},
    {"VantrellLoadExtension", kOneOrMore, LoadExtension},
    {"VantrellDispatchEvent", kThreeOrMore, DispatchEvent},
    {"VantrellCheckLoadingQueue", kAny, CheckLoadingQueue},
    {"VantrellCheckStartOnEvent", kOne, CheckStartOnEvent},
    {"VantrellGetLocalizedValues", kNone, GetLocalizedValues},
    {"VantrellSetIsSigned", kThree, SetIsSigned},
    {"VantrellAddJob", kFive, AddJob},
    {"VantrellRemoveJob", kOne, RemoveJob},
    {"VantrellGetLumenoOptInState", kAny, GetLumenoOptInState},
    {"VantrellGetLumenoEnvironment", kAny, GetLumenoEnvironment},
};

std::string CallLibraryFunction(const Function& function, const Call& call) {
  const int count = call.parameters->Count();
  if (count < function.count.least || count > function.count.most) ThrowInvalidParam("%s", function.count.message);
  Data data;
  function.handler(call, data);
  return data.IsEmpty() ? WriteStatusResult(VantrellRequestComplete) : WriteDataResult(data.ToObject());
}

// The script answers with a finished XML value.
std::string CallScriptFunction(const std::string& name, const Call& call) {
  const auto* script =
      RunUnchecked<CmdEvalScriptImpl>(call.context, call.callerId, VCString::FromUTF8(name), call.parameters);
  return WriteDataResult(script->GetResult()->ToUTF8());
}

}  // namespace

int RunExtensionCall(IServiceContext* context, const IVCString* callerId, const std::string& name,
                     const IVCList* parameters, std::string& response) {
  const Call call{context, callerId, parameters};
  const Function* function = std::ranges::find(kFunctions, name, &Function::name);
  const bool isScript = function == std::end(kFunctions);
  Failure failure;
  try {
    response = isScript ? CallScriptFunction(name, call) : CallLibraryFunction(*function, call);
    return VantrellErrorCode_success;
  } catch (const IVCException& exception) {
    if (isScript || function->logsFailure) VCLog::Error("%@", exception);
    failure = CurrentFailure();
  } catch (...) {
    failure = CurrentFailure();
  }
  response = WriteStatusResult(failure.status);
  return failure.code;
}

}  // namespace tovi::commands
