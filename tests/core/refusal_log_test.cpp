/*
 * Drives a RefusalLog through several runs and compares the captured log with the exact lines
 * expected. A run writes its first refusal, and a count at its end if more followed.
 */
#include "core/host/refusal_log.h"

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
  EXPECT_EQ(refusals->Refused(), 3u);
  refusals->EndRun();
  // The run is already over, so this second EndRun must add no line.
  refusals->EndRun();
  refusals->Refuse("refused %s %d", "b", 0);
  refusals->EndRun();
  refusals->Refuse("refused %s %d", "c", 0);
  refusals->Refuse("refused %s %d", "c", 1);
  // Destroying the log while a run is open must write that run's count too.
  refusals.reset();

  EXPECT_THAT(log.Lines(),
              ElementsAre("ERROR refused a 0", "ERROR Refused 3 times in all: refused a 0", "ERROR refused b 0",
                          "ERROR refused c 0", "ERROR Refused 2 times in all: refused c 0"));
}

}  // namespace
}  // namespace tovi
