// A player's life, its object model and the calls into its movie.

#include <windows.h>
// After windows.h.
#include <oleauto.h>

#include "engine/utf.h"
#include "player/player.h"

using namespace player;

PYM_EXPORT uint32_t PYMGetVersion() { return 3 << 16 | 4 << 8 | 5; }

PYM_EXPORT int PYMHostAllocatePlayer(VantrellPlayerRef* outPlayer, VantrellPlayerOptions) {
  const auto player = std::make_shared<Opaque_PYMPlayer>();
  player->self = player;
  *outPlayer = player.get();
  return 0;
}

PYM_EXPORT int PYMHostDisposePlayer(VantrellPlayerRef player) {
  const auto last = std::move(player->self);
  return 0;
}

PYM_EXPORT int PYMPlayerAddPluginObjectModel(PYMPlayer player, void* model, const char* name,
                                             const PYMObjectModel* callbacks) {
  if (player->callbacks || callbacks->version != 2) return kFailed;
  player->modelName = name;
  player->model = model;
  player->callbacks = callbacks;
  return 0;
}

PYM_EXPORT int PYMPlayerDisconnectObjectModelExtension(PYMPlayer player, const char* name) {
  if (player->modelName != name) return kFailed;
  player->model = nullptr;
  player->callbacks = nullptr;
  return 0;
}

PYM_EXPORT const PYMObjectModel* PYMHostGetObjectModel(PYMPlayer player, void** outModel) {
  *outModel = player->model;
  return player->callbacks;
}

PYM_EXPORT PYMAtom PYMHostCallMethod(PYMPlayer player, const char* name, int32_t count, const PYMAtom* arguments) {
  const auto hold = player->self;
  const PYMObjectModel* callbacks = player->modelName == "com.corlo.zav.dom" ? player->callbacks : nullptr;
  void* object = nullptr;
  if (!callbacks || !callbacks->FindClassByName(player, player->model, player->Add("Vantrell"), &object)) {
    PYMPlayerSetStandardException(player, player->Add("Vantrell is undefined"), 1065, "ReferenceError");
    return 0;
  }
  std::vector<PYMAtom> withReceiver(arguments, arguments + count);
  withReceiver.insert(withReceiver.begin(), 0);
  return callbacks->InvokeNamed(player, player->model, object, player->Add(name), count, withReceiver.data());
}

PYM_EXPORT int PYMPlayerLoadComponent(PYMPlayer player, const wchar_t* folder) {
  WIN32_FIND_DATAW movie;
  const HANDLE search = FindFirstFileW((folder + std::wstring(L"\\*.bvk")).c_str(), &movie);
  if (search == INVALID_HANDLE_VALUE) return kFailed;
  FindClose(search);
  player->component = script::Narrow(folder);
  return 0;
}

PYM_EXPORT const char* PYMHostGetComponent(PYMPlayer player) { return player->component.c_str(); }

PYM_EXPORT void PYMHostSetRequestHook(PYMPlayer player, PYMHostRequestHook hook, void* context) {
  player->hook = hook;
  player->hookContext = context;
}

PYM_EXPORT int PYMPlayerCallExternalInterface(PYMPlayer player, const wchar_t* request, wchar_t** outAnswer) {
  if (player->component.empty()) return kFailed;
  const auto hold = player->self;
  const std::string text = script::Narrow(request);
  const char* answer = nullptr;
  if (const int result = player->hook ? player->hook(player->hookContext, text.c_str(), &answer) : 0) return result;
  *outAnswer = SysAllocString(script::Widen(answer ? answer : PlayStageManager(*player, text)).c_str());
  return 0;
}
