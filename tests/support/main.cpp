#include <gmock/gmock.h>

#include "support/test_guard.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // The child process of a death test is meant to die, and its parent judges how.
  if (GTEST_FLAG_GET(internal_run_death_test).empty()) test::GuardTests();
  return RUN_ALL_TESTS();
}
