#pragma once

namespace test {

// Makes a test that crashes, aborts, exits, hangs or damages a heap end the program at once, with the test's name and
// a failing exit code. A test counts as hung after 60 seconds, or VANTRELL_TEST_TIMEOUT seconds if that is set.
// Call once, before the tests run.
void GuardTests();

}  // namespace test
