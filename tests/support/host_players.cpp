#include "support/host_players.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test {
namespace {

int HearRequest(void* context, const char* request, const char** outAnswer) {
  HostPlayer& player = *static_cast<HostPlayer*>(context);
  if (player.keepsRequests) player.requests.push_back(request);
  // A copy, so that the function may replace itself.
  const auto onRequest = player.onRequest;
  return onRequest ? onRequest(request, outAnswer) : 0;
}

}  // namespace

PYMAtom HostPlayer::Atom(const ScriptValue& value) const {
  PYMAtom atom = 0;
  if (const auto* text = std::get_if<std::string>(&value))
    PYMAtomFromUTF8(handle, text->data(), text->size(), 0, &atom);
  if (const int* number = std::get_if<int>(&value)) PYMAtomFromInt32(handle, *number, &atom);
  if (const bool* flag = std::get_if<bool>(&value)) PYMAtomFromBool(handle, *flag, &atom);
  return atom;
}

std::string HostPlayer::Outcome(PYMAtom result) const {
  PYMAtom exception = 0;
  return PYMHostDescribe(handle, PYMPlayerRetrieveException(handle, &exception) ? exception : result);
}

std::string HostPlayer::Call(const char* method, const std::vector<ScriptValue>& arguments) const {
  std::vector<PYMAtom> atoms;
  for (const ScriptValue& argument : arguments) atoms.push_back(Atom(argument));
  const PYMAtom result = PYMHostCallMethod(handle, method, atoms.size(), atoms.data());
  return isDisposed ? "(disposed)" : Outcome(result);
}

bool HostPlayer::HasObjectModel() const {
  void* model = nullptr;
  return PYMHostGetObjectModel(handle, &model) != nullptr;
}

void HostPlayers::Serve(FakeHost& host) {
  const std::string folder = kStageManagerFolder;
  host.folder.Write(folder + "/release/StageManager.bvk", "");
  host.folder.Write(folder + "/debug/StageManager.bvk", "");
  host.folder.Write(folder + "/StageManagerManifest.xml", R"(<StageManagerManifest>
    <StageManager StageManagerVersion="1.0.0">
      <Release>./release/StageManager.bvk</Release><Debug>./debug/StageManager.bvk</Debug>
    </StageManager></StageManagerManifest>)");
  m_stageManagerFolder = host.folder.Path(folder);
  host.data.hostStageManagerDirectory = m_stageManagerFolder.c_str();

  host.AllocatePlayer = [this](VantrellPlayerRef* outPlayer, VantrellPlayerOptions options) {
    const int result = PYMHostAllocatePlayer(outPlayer, options);
    HostPlayer& player = emplace_back();
    player.handle = *outPlayer;
    player.isDebugPlayer = options.debugPlayer;
    player.keepsRequests = keepRequests;
    PYMHostSetRequestHook(player.handle, HearRequest, &player);
    return result;
  };
  host.DisposePlayer = [this](VantrellPlayerRef handle) {
    const auto player =
        std::ranges::find_if(*this, [&](auto& each) { return each.handle == handle && !each.isDisposed; });
    if (player == end()) {
      ADD_FAILURE() << "a player was disposed of twice";
      return 1;
    }
    EXPECT_FALSE(player->HasObjectModel());
    player->isDisposed = true;
    return PYMHostDisposePlayer(handle);
  };
}

}  // namespace test
