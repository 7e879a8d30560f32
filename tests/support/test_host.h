#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/message_loop.h"
#include "vantrell/vantrell.h"

namespace test {

struct HostEvent {
  std::string type, appId, extensionId, data;

  bool operator==(const HostEvent&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const HostEvent& event);
};

// A FakeHost that drives the built library through the public header alone.
//
//   TestHost host;
//   host.Install(Manifest("com.example.a").Menu("A"));
//   host.SetMenu.Answer(1);
//   EXPECT_EQ(host.Setup(), VantrellErrorCode_extensionMenuCreationFailed);
class TestHost : public FakeHost {
 public:
  ~TestHost();  // terminates the library, and prints its log when the test has failed

  [[nodiscard]] int Setup(int isApplicationOffline = 0);

  // The events of one type from now until terminate. The list grows while messages are pumped.
  const std::vector<HostEvent>& Listen(const char* type);
  static int Dispatch(const char* type, const char* data = nullptr, const char* extensionId = nullptr);

  // The log file so far; empty when there is none.
  std::string Log() const;

 private:
  std::deque<std::vector<HostEvent>> m_heard;
};

}  // namespace test
