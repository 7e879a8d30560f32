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

size_t JobCount() {
  VantrellJobInfo** jobs = nullptr;
  EXPECT_EQ(VantrellGetJobs(&jobs), 0);
  size_t count = 0;
  while (jobs && jobs[count]) ++count;
  VantrellPurgeJobs(jobs);
  return count;
}

TEST_F(MovieBounds, TheJobsOfAMovieAreBoundedInCountAndBytesAndOutliveItsUnload) {
  host.Install(MovieManifest("b"));
  Start({"a"});
  const auto add = [&](const char* caller, const std::string& id, const std::string& title = "title") {
    return Call("VantrellAddJob", {"owner", id, title, "", ""}, caller);
  };

  for (size_t i = 0; i < kJobsPerExtension; ++i) ASSERT_EQ(add("a", std::to_string(i)), Complete()) << i;
  EXPECT_EQ(add("a", "past"), Failed(38));
  EXPECT_EQ(add("a", "past"), Failed(38));
  EXPECT_THAT(host.Log(), HasSubstr("Refused a job of 28 bytes from a, which holds 32 jobs of"));
  EXPECT_EQ(add("b", "b's"), Complete());
  EXPECT_EQ(Call("VantrellRemoveJob", {"0"}), Complete());
  EXPECT_EQ(add("a", "past"), Complete());
  EXPECT_THAT(host.Log(), HasSubstr("Refused 2 times in all: Refused a job of 28 bytes from a"));

  ASSERT_EQ(Call("VantrellRemoveJob", {"past"}), Complete());
  for (size_t i = 1; i < kJobsPerExtension; ++i) ASSERT_EQ(Call("VantrellRemoveJob", {std::to_string(i)}), Complete());
  const std::string quarter(kJobBytesPerExtension / 8 - 16, 'x');
  for (int i = 0; i < 4; ++i) ASSERT_EQ(add("a", std::to_string(i), quarter), Complete()) << i;
  EXPECT_EQ(add("a", "4", quarter), Failed(38));

  ASSERT_EQ(VantrellUnloadExtension("a"), 0);
  PumpPending();
  EXPECT_EQ(JobCount(), 5u);
}

}  // namespace
}  // namespace test
