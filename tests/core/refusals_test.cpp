/*
 * Checks how refusals are condensed in the log, and how a WaitingShare limits waiting work by two
 * bounds at once, a number of takes and a sum of bytes. A Take that would pass either bound
 * returns false and must leave both sums as they were.
 */
#include "core/host/refusal_log.h"
#include "core/host/waiting_share.h"

#include <optional>

#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(RefusalLog, LogsTheFirstRefusalOfARunAndItsCountWhenItEnds) {
  const PoolScope pool;
  const CapturedLog log;
  std::optional<RefusalLog> refusals(std::in_place);
  refusals->EndRun();
  EXPECT_THAT(log.Lines(), IsEmpty());

  for (int i = 0; i < 3; ++i) refusals->Refuse("refused %s %d", "a", i);
  refusals->EndRun();
  refusals->EndRun();
  refusals->Refuse("refused %s %d", "b", 0);
  refusals->EndRun();
  refusals->Refuse("refused %s %d", "c", 0);
  refusals->Refuse("refused %s %d", "c", 1);
  refusals.reset();

  EXPECT_THAT(log.Lines(),
              ElementsAre("ERROR refused a 0", "ERROR Refused 3 times in all: refused a 0", "ERROR refused b 0",
                          "ERROR refused c 0", "ERROR Refused 2 times in all: refused c 0"));
}

TEST(WaitingShare, TakesWithinItsCountAndBytesAndGivesBack) {
  WaitingShare share(3, 100);
  EXPECT_FALSE(share.Take(101));
  EXPECT_TRUE(share.Take(60));
  // 60 + 41 would make 101 bytes; the 40 taken next reaches the limit of 100 exactly and is
  // allowed.
  EXPECT_FALSE(share.Take(41));
  EXPECT_TRUE(share.Take(40));
  EXPECT_TRUE(share.Take(0));
  // No bytes are asked for, but the three takes are used up: a take of 0 bytes counts as well.
  EXPECT_FALSE(share.Take(0));
  EXPECT_EQ(share.Count(), 3u);
  EXPECT_EQ(share.Bytes(), 100u);

  share.Give(60);
  // Giving back 60 leaves 40 bytes and two takes, so 50 more makes 90 bytes and the third take.
  EXPECT_TRUE(share.Take(50));
  EXPECT_FALSE(share.Take(0));
  for (size_t bytes : {50u, 40u, 0u, 0u}) share.Give(bytes);
  EXPECT_EQ(share.Count(), 0u);
  EXPECT_EQ(share.Bytes(), 0u);
}

}  // namespace
}  // namespace tovi
