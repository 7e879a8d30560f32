#include "commands/bvk/vantrell_class.h"

#include "commands/bvk/skin_objects.h"
#include "commands/event_commands.h"
#include "commands/extension_commands.h"
#include "commands/host_queries.h"
#include "commands/identity_commands.h"
#include "commands/menu_commands.h"
#include "commands/script_commands.h"
#include "commands/stage_manager_commands.h"
#include "commands/state_change_commands.h"
#include "commands/system_commands.h"
#include "core/service/enum_names.h"

namespace tovi::dom {
namespace {

using namespace commands;
using MiniDOM::Arguments;
using MiniDOM::Player;

struct VantrellClass final : MiniDOM::ObjectClass {
  static const MiniDOM::ClassDescriptor kDescriptor;

  VantrellClass(MiniDOM::ObjectModelExtension& extension, IServiceContext* context)
      : ObjectClass(extension, kDescriptor), context(context) {}

  const VCPtr<IServiceContext> context;
};

// A script's arguments.
struct AtomArguments {
  size_t size() const { return atoms.size(); }
  IVCString* Text(size_t index) const { return player.AtomToVCString(atoms[index]); }
  IVCBool* Flag(size_t index) const { return Bool::ValueOf(player.AtomToBool(atoms[index])); }

  const Player& player;
  Arguments atoms;
};

// Scripts name the caller among the arguments.
struct Call : ExtensionCall<AtomArguments> {
  IVCNumber* Integer(size_t index) const { return Int::ValueOf(player.AtomToInt32(arguments.atoms[index])); }
  const IPreferencesService& Preferences() const { return *context->Get<IPreferencesService>(); }

  PYMAtom Atom(const IVCString* text) const { return player.AtomFromString(text); }
  PYMAtom Atom(const std::string& text) const { return player.AtomFromUTF8(text); }
  PYMAtom Atom(const IVCBool* flag) const { return player.AtomFromBool(flag->BoolValue()); }
  PYMAtom Atom(int number) const { return player.AtomFromInt32(number); }
  PYMAtom Array(const auto&... values) const { return player.CreateArray({Atom(values)...}); }

  const Player& player;
};

// A method answers an atom, a value that Call::Atom converts, or nothing, which is undefined.

PYMAtom checkLoadingQueue(const Call& call) {
  std::vector<PYMAtom> requests;
  for (const auto& request : RunUnchecked<CmdCheckLoadingQueueImpl>(call.context, call.Text(0))->GetResult())
    requests.push_back(call.Array(request.extensionId, request.startParameters));
  return call.player.CreateArray(std::move(requests));
}

void dispatchEvent(const Call& call) {
  // The movie is the extension that it names as the event's sender.
  call.Run<CmdDispatchEventImpl>(call.Text(3), call.Text(0), call.Text(1), call.Text(2), call.Text(3),
                                 call.TextOr(4, VCString::Empty()));
}

IVCString* evalScript(const Call& call) {
  IVCMutableList* parameters = MutableList::New();
  for (size_t index = 2; index < call.arguments.size(); ++index) parameters->Add(call.Text(index));
  return call.Run<CmdEvalScriptImpl>(call.Text(0), call.Text(1), parameters)->GetResult();
}

int getLumenoOptInState(const Call& call) { return call.Preferences().GetUsageOptInState()->IntValue(); }

PYMAtom getLumenoEnvironment(const Call& call) {
  return call.Array(call.Preferences().GetProductFamily(), call.Preferences().GetUsageGUID());
}

PYMAtom getLocalizedValues(const Call& call) {
  const IVCMap* values = call.Run<CmdGetLocalizedValuesImpl>(call.Text(0))->GetLocalizedValues();
  std::vector<PYMAtom> entries;
  for (const auto [key, value] : Entries<IVCString, IVCString>(values)) entries.push_back(call.Array(key, value));
  return call.player.CreateArray(std::move(entries));
}

PYMAtom getNetworkPreferences(const Call& call) {
  const auto* network = call.Run<CmdGetNetworkPreferencesImpl>(call.Text(0));
  return call.Array(network->IsAppOnline(), network->GetUserOnlinePreference(), network->GetAdminOnlinePreference());
}

IVCString* getPendingStageManagerId(const Call& call) {
  return call.Run<CmdGetPendingStageManagerIdImpl>(call.Text(0))->GetStageManagerId();
}

IVCString* getSystemPath(const Call& call) {
  return call.Run<CmdGetSystemPathImpl>(call.Text(0), call.Text(1))->GetPath();
}

void loadExtension(const Call& call) {
  call.Run<CmdLoadExtensionImpl>(call.Text(0), call.Text(1), call.TextOr(2, nullptr));
}

void setIsLoaded(const Call& call) { call.Run<CmdSetIsLoadedImpl>(call.Text(0), call.Text(1), call.Flag(2)); }

void setPanelMenu(const Call& call) {
  const IVCString* extensionId = call.Text(0);
  const IVCString* menu = call.Text(1);
  VCLog::Info("extensionID:%@; xmlMenu:%@", extensionId, menu);
  call.Run<CmdSetPanelMenuImpl>(extensionId, menu);
}

PYMAtom dumpInstallationInfo(const Call& call) {
  const IVCString* path = call.Run<CmdDumpInstallationInfoImpl>()->GetResult();
  return call.player.CreateObject("dervane.filesystem.File", {call.Atom(path)});
}

IVCString* getHostCapabilities(const Call& call) {
  return call.Run<CmdGetHostCapabilitiesImpl>(call.Text(0))->GetResult();
}

int getHiDPIMode(const Call& call) {
  return RunChecked<CmdGetHiDPIModeImpl>(call.Integer(0), call.Integer(1))->GetHiDPIMode()->IntValue();
}

PYMAtom getHostEnvironment(const Call& call) {
  const auto* host = call.Run<CmdGetHostEnvironmentImpl>(call.Text(0));
  return call.player.CreateObject(
      "com.corlo.tovi.types.HostEnvironment",
      {call.Atom(host->GetAppName()), call.Atom(host->GetAppVersion()), call.Atom(host->GetAppLocale()),
       call.Atom(host->GetAppId()), call.Atom(host->IsAppOffline()), MakeAppSkinInfo(call.player, *host->GetSkinInfo()),
       call.Atom(host->GetAppUILocale()), call.Atom(host->GetVantrellVersion()), call.Atom(host->GetPlayerVersion())});
}

void updatePanelMenuItem(const Call& call) {
  call.Run<CmdUpdatePanelMenuItemImpl>(call.Text(0), call.Text(1), call.Flag(2), call.Flag(3));
}

PYMAtom getLumenoHostAppInfo(const Call& call) {
  const PYMAtom info = call.player.CreateObject("Object");
  for (const auto [key, value] : Entries<IVCString, IVCString>(call.Preferences().GetUsageHostAppInfo(call.Text(0))))
    call.player.PutProperty(info, key->ToUTF8(), call.Atom(value));
  return info;
}

// A movie names the caller, and one that names no extension would escape the bound on each extension's connections.
IVCString* olkConnect(const Call& call) {
  RequireRecord(call.context->Get<IAppServices>(), call.Text(0));
  return call.Run<CmdOLKConnectImpl>(call.Text(0))->GetResult();
}

int olkDisconnect(const Call& call) { return call.Run<CmdOLKDisconnectImpl>(call.Text(0), call.Text(1))->GetResult(); }

int olkFetchAccessToken(const Call& call) {
  const auto* request = call.Run<CmdOLKFetchAccessTokenImpl>(call.Text(0), call.Text(1), call.Text(2), call.Text(3),
                                                             call.Text(4), call.Text(5), call.Text(6));
  return request->GetResult();
}

PYMAtom olkFetchAccounts(const Call& call) {
  const auto* accounts = call.Run<CmdOLKFetchAccountsImpl>(call.Text(0), call.Text(1), call.Text(2));
  return call.Array(accounts->GetStatus(), accounts->GetResult());
}

int olkSetProxyCredentials(const Call& call) {
  return call.Run<CmdOLKSetProxyCredentialsImpl>(call.Text(0), call.Text(1), call.Text(2))->GetResult();
}

PYMAtom MakeEvent(const Player& player, const Event& event) {
  const PYMAtom object = player.CreateObject("Object");
  player.PutProperty(object, "type", player.AtomFromUTF8(event.type));
  player.PutProperty(object, "scope", player.AtomFromUTF8(event::EventScopeName(event.scope)));
  player.PutProperty(object, "appId", player.AtomFromUTF8(event.appId));
  player.PutProperty(object, "extensionId", player.AtomFromUTF8(event.extensionId));
  player.PutProperty(object, "data", player.AtomFromUTF8(event.data));
  return object;
}

PYMAtom checkStartOnEvent(const Call& call) {
  const IVCList* queued = call.Run<CmdCheckStartOnEventImpl>(call.Text(0))->GetResult();
  std::vector<PYMAtom> events;
  for (const auto* event : Each<vantrell::application::UndispatchedEvent>(queued))
    events.push_back(MakeEvent(call.player, event->ToEvent()));
  return call.player.CreateArray(std::move(events));
}

void loseFocus(const Call& call) {
  const IVCList* request = List::Of({VCString::FromUTF8(StateChangeName(VantrellLoseFocus))});
  RequireSuccess(CreateRequestStateChangeCommand(call.context, call.Text(0), request)->Execute());
}

enum Rule { kExactly, kAtLeast };

template <auto Function, Rule kRule, size_t kCount>
PYMAtom Method(MiniDOM::Object& self, Arguments arguments) {
  if (kRule == kExactly && arguments.size() != kCount) ThrowInvalidParam("argc != %d", kCount);
  if (kRule == kAtLeast && std::cmp_less(arguments.size(), kCount)) ThrowInvalidParam("argc < %d", kCount);

  const Player& player = self.Extension().GetPlayer();
  const Call call{
      {static_cast<VantrellClass&>(self).context, VantrellClass::kDescriptor.name, nullptr, {player, arguments}},
      player};
  using Result = decltype(Function(call));
  if constexpr (std::is_void_v<Result>) {
    Function(call);
    return call.player.UndefinedAtom();
  } else if constexpr (std::is_same_v<Result, PYMAtom>) {
    return Function(call);
  } else {
    return call.Atom(Function(call));
  }
}

// A script that enumerates the class sees the rows' positions.
constexpr MiniDOM::MethodRow kRows[] = {
    {"checkLoadingQueue", Method<checkLoadingQueue, kExactly, 1>},
    {"dispatchEvent", Method<dispatchEvent, kAtLeast, 4>},
    {"evalScript", Method<evalScript, kAtLeast, 2>},
    {"getLumenoOptInState", Method<getLumenoOptInState, kExactly, 0>},
    {"getLumenoEnvironment", Method<getLumenoEnvironment, kExactly, 0>},
    {"getLocalizedValues", Method<getLocalizedValues, kExactly, 1>},
    {"getNetworkPreferences", Method<getNetworkPreferences, kExactly, 1>},
    {"getPendingStageManagerId", Method<getPendingStageManagerId, kExactly, 1>},
    {"getSystemPath", Method<getSystemPath, kExactly, 2>},
    {},  // Reserved.
    {"loadExtension", Method<loadExtension, kAtLeast, 2>},
    {"setIsLoaded", Method<setIsLoaded, kExactly, 3>},
    {"setPanelMenu", Method<setPanelMenu, kExactly, 2>},
    {"dumpInstallationInfo", Method<dumpInstallationInfo, kExactly, 0>},
    {"getHostCapabilities", Method<getHostCapabilities, kExactly, 1>},
    {"getHiDPIMode", Method<getHiDPIMode, kExactly, 2>},
    {"getHostEnvironment", Method<getHostEnvironment, kExactly, 1>},
    {"updatePanelMenuItem", Method<updatePanelMenuItem, kExactly, 4>},
    {"getLumenoHostAppInfo", Method<getLumenoHostAppInfo, kExactly, 1>},
    {"olkConnect", Method<olkConnect, kExactly, 1>},
    {"olkDisconnect", Method<olkDisconnect, kExactly, 2>},
    {"olkFetchAccessToken", Method<olkFetchAccessToken, kExactly, 7>},
    {"olkFetchAccounts", Method<olkFetchAccounts, kExactly, 3>},
    {"olkSetProxyCredentials", Method<olkSetProxyCredentials, kExactly, 3>},
    {"checkStartOnEvent", Method<checkStartOnEvent, kExactly, 1>},
    {"loseFocus", Method<loseFocus, kExactly, 1>},
};

const MiniDOM::ClassDescriptor VantrellClass::kDescriptor{"VantrellClass", &Object::kDescriptor, kRows};

}  // namespace

VCPtr<MiniDOM::ObjectModelExtension> CreateVantrellClass(Player* player, IServiceContext* context) {
  auto extension = Make<MiniDOM::ObjectModelExtension>(player);
  extension->AddClass(std::make_unique<VantrellClass>(*extension, context));
  return extension;
}

}  // namespace tovi::dom
