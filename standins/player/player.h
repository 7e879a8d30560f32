#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "player/player_host.h"

#define PYM_EXPORT extern "C" __declspec(dllexport)

namespace player {

inline constexpr int kFailed = 1;

struct Undefined {};

struct Object {
  std::string className;
  std::vector<PYMAtom> arguments;
  std::vector<std::pair<std::string, PYMAtom>> properties = {};
};

using Value = std::variant<Undefined, std::nullptr_t, bool, int32_t, double, std::string, Object>;

// The atoms that every player starts with.
enum : PYMAtom { kUndefined = 1, kNull, kFalse, kTrue };

// Plays the stage manager's part for one request, and gives its answer.
std::string PlayStageManager(Opaque_PYMPlayer& player, const std::string& request);

}  // namespace player

struct Opaque_PYMPlayer {
  PYMAtom Add(player::Value value) {
    values.push_back(std::move(value));
    return values.size();
  }
  // Null for what is no atom, or one of another type.
  player::Value* Find(PYMAtom atom) { return atom > 0 && atom <= values.size() ? &values[atom - 1] : nullptr; }
  template <class T>
  T* FindAs(PYMAtom atom) {
    return std::get_if<T>(Find(atom));
  }

  // The host's reference. A call that runs foreign code takes another, since the host may dispose of the player there.
  std::shared_ptr<Opaque_PYMPlayer> self;

  std::deque<player::Value> values = {player::Undefined(), nullptr, false, true};
  PYMAtom exception = 0;

  std::string modelName;
  void* model = nullptr;
  const PYMObjectModel* callbacks = nullptr;

  std::string component;
  PYMHostRequestHook hook = nullptr;
  void* hookContext = nullptr;

  // The movie's state.
  PYMAtom stageManagerId = 0;
  std::set<std::string> extensions;
};
