// A movie holds only so much of the library, and what it is refused costs no other extension anything.

#include "core/host/request_limits.h"
#include "system/bvk/bvk_fixture.h"

namespace test {
namespace {

using MovieBounds = BvkFixture;
using namespace tovi::limits;

constexpr char kRefused[] = "Error(0, 'result != VantrellErrorCode_success')";

TEST_F(MovieBounds, TheEventsThatAMovieHasWaitingAreBoundedInCountAndBytesForEachSenderButTheHost) {
  host.Install(MovieManifest("b"));
  Start({"a"});
  const std::vector<HostEvent>& heard = host.Listen("flood");
  const auto dispatch = [&](const char* sender, const std::string& data = "") {
    return players[0].Call("dispatchEvent", {"flood", "APPLICATION", "app", sender, data});
  };

  for (size_t i = 0; i < kWaitingEventsPerSender; ++i) ASSERT_EQ(dispatch("a"), "undefined") << i;
  EXPECT_EQ(dispatch("a"), kRefused);
  EXPECT_EQ(dispatch("a"), kRefused);
  EXPECT_EQ(dispatch("b"), "undefined");
  EXPECT_EQ(TestHost::Dispatch("flood"), 0);
  PumpPending();
  EXPECT_THAT(heard, SizeIs(kWaitingEventsPerSender + 2));
  EXPECT_THAT(host.Log(), HasSubstr("Refused an event of 13 bytes from a, which has 32 events of 416 bytes waiting"));

  // Once they have been delivered there is room again, now for as many bytes as the share holds.
  const std::string quarter(kWaitingEventBytesPerSender / 4 - 16, 'x');
  for (int i = 0; i < 4; ++i) ASSERT_EQ(dispatch("a", quarter), "undefined") << i;
  EXPECT_EQ(dispatch("a", quarter), kRefused);
  EXPECT_THAT(host.Log(), HasSubstr("Refused 2 times in all: Refused an event of 13 bytes from a"));
  PumpPending();
  EXPECT_THAT(heard, SizeIs(kWaitingEventsPerSender + 6));
  EXPECT_EQ(heard.back().data, quarter);
}

}  // namespace
}  // namespace test
