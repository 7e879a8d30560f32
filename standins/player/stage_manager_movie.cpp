// The stage manager's movie. It reaches the library through the registered object model alone.

#include "player/player.h"

namespace player {
namespace {

// As a script that catches every error.
PYMAtom Call(Opaque_PYMPlayer& player, const char* method, const std::vector<PYMAtom>& arguments) {
  const PYMAtom result = PYMHostCallMethod(&player, method, arguments.size(), arguments.data());
  return PYMPlayerRetrieveException(&player, nullptr) ? 0 : result;
}

// The request's first string argument.
std::string FirstString(const std::string& request) {
  constexpr std::string_view kTag = "<string>";
  constexpr std::pair<std::string_view, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&amp;", "&"}};

  const size_t tag = request.find(kTag);
  if (tag == std::string::npos) return "";
  std::string text = request.substr(tag + kTag.size());
  text = text.substr(0, text.find('<'));
  for (const auto& [entity, character] : kEntities) {
    for (size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at)
      text.replace(at, entity.size(), character);
  }
  return text;
}

void LoadExtensions(Opaque_PYMPlayer& player) {
  const Object* queue = player.FindAs<Object>(Call(player, "checkLoadingQueue", {player.stageManagerId}));
  if (!queue) return;
  for (const PYMAtom request : queue->arguments) {
    const PYMAtom id = player.FindAs<Object>(request)->arguments.at(0);
    player.extensions.insert(*player.FindAs<std::string>(id));
    Call(player, "setIsLoaded", {player.stageManagerId, id, kTrue});
  }
}

bool UnloadExtension(Opaque_PYMPlayer& player, const std::string& id) {
  return player.extensions.erase(id) && Call(player, "setIsLoaded", {player.stageManagerId, player.Add(id), kFalse});
}

}  // namespace

std::string PlayStageManager(Opaque_PYMPlayer& player, const std::string& request) {
  // Its id is pending from the end of its load until the next stage manager is made, so it asks at the first request.
  if (!player.stageManagerId)
    player.stageManagerId = Call(player, "getPendingStageManagerId", {player.Add("StageManager")});
  if (request.starts_with("<invoke name=\"unloadExtension\""))
    return UnloadExtension(player, FirstString(request)) ? "<true/>" : "<false/>";
  if (request.starts_with("<invoke name=\"loadExtension\"")) LoadExtensions(player);
  return "<undefined/>";
}

}  // namespace player
