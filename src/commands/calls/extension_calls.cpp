#include "commands/calls/extension_calls.h"

#include <algorithm>
#include <climits>
#include <cstring>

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

// The texts of an external-interface request.
struct TextArguments {
  size_t size() const { return parameters->Count(); }
  IVCString* Text(size_t index) const { return Cast<IVCString>(parameters->ObjectAt(index)); }
  IVCBool* Flag(size_t index) const {
    const IVCString* text = Text(index);
    return text->Equals("0"_s) || text->Equals("1"_s) ? Bool::ValueOf(text->Equals("1"_s)) : nullptr;
  }

  const IVCList* parameters;
};

using Call = ExtensionCall<TextArguments>;

// A handler that writes no data is answered with the status alone.
using Data = ResultXmlOutput;

void SetMenu(const Call& call, Data&) { call.RunForCaller<CmdSetPanelMenuImpl>(call.Text(0)); }

void RequestStateChange(const Call& call, Data&) {
  RequireSuccess(CreateRequestStateChangeCommand(call.context, call.callerId, call.arguments.parameters)->Execute());
}

void GetHostEnvironment(const Call& call, Data& data) {
  WriteHostEnvironment(data, *call.RunForCaller<CmdGetHostEnvironmentImpl>());
}

void GetSystemPath(const Call& call, Data& data) {
  data.WriteString("path", call.RunForCaller<CmdGetSystemPathImpl>(call.Text(0))->GetPath());
}

void GetPendingStageManagerId(const Call& call, Data& data) {
  data.WriteString("stageManagerId", call.RunForCaller<CmdGetPendingStageManagerIdImpl>()->GetStageManagerId());
}

void GetNetworkPreferences(const Call& call, Data& data) {
  const auto* network = call.RunForCaller<CmdGetNetworkPreferencesImpl>();
  WriteNetworkState(data, network->IsAppOnline()->BoolValue(), network->GetAdminOnlinePreference()->BoolValue(),
                    network->GetUserOnlinePreference()->BoolValue());
}

void LaunchBrowser(const Call& call, Data&) {
  RunCommand<CmdLaunchBrowserImpl>(call.context, call.callerId, call.Text(0));
}

void Execute(const Call& call, Data&) {
  const IVCList* arguments = MutableList::New()->AddAll(call.arguments.parameters)->RemoveRange(0, 1);
  RunCommand<CmdExecuteProcessImpl>(call.context, call.callerId, call.Text(0), arguments);
}

void GetExtensions(const Call& call, Data& data) {
  IVCMutableSet* ids = MutableSet::New();
  for (IVCType* id : Each(call.arguments.parameters)) ids->Add(id);
  WriteExtensions(data, *call.Run<CmdGetExtensionsImpl>(ids));
}

void SetIsLoaded(const Call& call, Data&) {
  const IVCString* targetId = call.RequiredText(0, "target extension id");
  call.RunForCaller<CmdSetIsLoadedImpl>(targetId, call.Flag(1));
}

void LoadExtension(const Call& call, Data&) { call.RunForCaller<CmdLoadExtensionImpl>(call.Text(0), call.Text(1)); }

void DispatchEvent(const Call& call, Data&) {
  call.RunForCaller<CmdDispatchEventImpl>(call.Text(0), call.Text(1), call.Text(2), call.TextOr(3, VCString::Empty()),
                                          call.TextOr(4, VCString::Empty()));
}

void CheckLoadingQueue(const Call& call, Data& data) {
  const auto* queue = RunUnchecked<CmdCheckLoadingQueueImpl>(call.context, call.callerId);
  data.WriteObjects("extensions", queue->GetResult(), [&](const internal::LoadRequest& request) {
    data.WriteString("extensionId", request.extensionId);
    data.WriteString("startupParams", request.startParameters);
  });
}

void CheckStartOnEvent(const Call& call, Data& data) {
  WriteStartOnEvents(data, *call.Run<CmdCheckStartOnEventImpl>(call.RequiredText(0, "target extension id")));
}

void GetLocalizedValues(const Call& call, Data& data) {
  const IVCMap* values = call.RunForCaller<CmdGetLocalizedValuesImpl>()->GetLocalizedValues();
  data.WriteObjects("localizedValues", Entries<IVCString, IVCString>(values), [&](const auto& entry) {
    data.WriteString("key", entry.first);
    data.WriteString("value", entry.second ? entry.second : VCString::Empty());
  });
}

void SetIsSigned(const Call& call, Data&) {
  const IVCString* targetId = call.RequiredText(0, "target extension id");
  const IVCBool* isSigned = call.Flag(1);
  call.RunForCaller<CmdSetIsSignedImpl>(targetId, isSigned, call.Flag(2), Bool::True());
}

void AddJob(const Call& call, Data&) {
  const IVCString* owner = call.RequiredText(0, "owner");
  const IVCString* id = call.RequiredText(1, "id");
  const IVCString* title = call.RequiredText(2, "title");
  call.RunForCaller<CmdAddJobImpl>(owner, id, title, call.TextUnlessEmpty(3), call.TextUnlessEmpty(4));
}

void RemoveJob(const Call& call, Data&) { call.RunForCaller<CmdRemoveJobImpl>(call.RequiredText(0, "id")); }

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
  const int count = static_cast<int>(call.arguments.size());
  if (count < function.count.least || count > function.count.most) ThrowInvalidParam("%s", function.count.message);
  Data data;
  function.handler(call, data);
  return data.IsEmpty() ? WriteStatusResult(VantrellRequestComplete) : WriteDataResult(data.ToObject());
}

// The script answers with a finished XML value.
std::string CallScriptFunction(const std::string& name, const Call& call) {
  const auto* script =
      RunUnchecked<CmdEvalScriptImpl>(call.context, call.callerId, VCString::FromUTF8(name), call.arguments.parameters);
  return WriteDataResult(script->GetResult()->ToUTF8());
}

}  // namespace

int RunExtensionCall(IServiceContext* context, const IVCString* callerId, const std::string& name,
                     const IVCList* parameters, std::string& response) {
  // Messages name the function without its prefix.
  const char* shortName = name.c_str() + (name.starts_with("Vantrell") ? std::strlen("Vantrell") : 0);
  const Call call{context, shortName, callerId, {parameters}};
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
