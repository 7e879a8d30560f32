#include "support/test_host.h"

#include <gtest/gtest.h>

#include <iostream>

namespace test {
namespace {

void Hear(const VantrellEvent* event, void* events) {
  static_cast<std::vector<HostEvent>*>(events)->push_back(
      {TextOf(event->type), TextOf(event->appId), TextOf(event->extensionId), TextOf(event->data)});
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const HostEvent& event) {
  return out << '{' << event.type << ", " << event.appId << ", " << event.extensionId << ", " << event.data << '}';
}

TestHost::~TestHost() {
  VantrellTerminate();
  PumpPending();
  if (testing::Test::HasFailure()) std::cout << "The library's log:\n" << Log() << std::endl;
}

int TestHost::Setup(int isApplicationOffline) { return VantrellSetup(&data, &skin, isApplicationOffline); }

const std::vector<HostEvent>& TestHost::Listen(const char* type) {
  std::vector<HostEvent>& events = m_heard.emplace_back();
  EXPECT_EQ(VantrellAddEventListener(type, Hear, &events), 0) << type;
  return events;
}

int TestHost::Dispatch(const char* type, const char* data, const char* extensionId) {
  const VantrellEvent event{type, VantrellEventScope_Application, kHostName, extensionId, data};
  return VantrellDispatchEvent(&event);
}

std::string TestHost::Log() const {
  const std::string file = std::string(kTemp) + "/ZAV6-" + kHostName + ".log";
  return folder.Exists(file) ? folder.Read(file) : "";
}

}  // namespace test
