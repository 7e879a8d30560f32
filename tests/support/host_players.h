// A host's players, from the stand-in library, and the installed stage manager that they play.
//
//   players.Serve(host);
//   host.Install(MovieManifest("a"));
//   ASSERT_EQ(host.Setup(), 0);
//   ASSERT_EQ(VantrellLoadExtension("a"), 0);
//   EXPECT_EQ(players[0].Call("getHiDPIMode", {0, 0}), "1");
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "player/player_host.h"
#include "support/fake_host.h"

namespace test {

using ScriptValue = std::variant<std::string, int, bool>;

// A player, and what its movie has been asked. Only the data members outlast its disposal.
struct HostPlayer {
  PYMAtom Atom(const ScriptValue& value) const;
  // What a script gets from a callback's result, as PYMHostDescribe writes it: the pending exception if there is one.
  std::string Outcome(PYMAtom result) const;
  // Calls a method of the library's script class.
  std::string Call(const char* method, const std::vector<ScriptValue>& arguments = {}) const;
  bool HasObjectModel() const;

  PYMPlayer handle = nullptr;
  bool isDebugPlayer = false;
  bool isDisposed = false;
  bool keepsRequests = true;
  std::vector<std::string> requests;
  // As PYMHostRequestHook.
  std::function<int(const std::string& request, const char** outAnswer)> onRequest;
};

// Every player that the library has asked for, in order. It must outlive the library's run. A player that comes back
// with an object model still connected fails the test.
class HostPlayers : public std::deque<HostPlayer> {
 public:
  // Inside the host's folder. The movies are in its sub-folders "release" and "debug".
  static constexpr char kStageManagerFolder[] = "stage";

  HostPlayers() = default;
  HostPlayers(const HostPlayers&) = delete;

  // Before set-up.
  void Serve(FakeHost& host);

  // Whether the players made from now on keep every request in `requests`. A long run that does not read them turns it
  // off, since each event that the library passes on to the stage manager is kept there whole, whatever its size.
  bool keepRequests = true;

 private:
  std::string m_stageManagerFolder;
};

}  // namespace test
