// What this process holds of the system's resources, counted from outside the library.
#pragma once

#include <windows.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace test {

struct Holdings {
  // The blocks in use in all of the process's heaps. A block that has been freed but is still held back, filled with
  // the heap checker's pattern, does not count.
  size_t heapBytes = 0, heapBlocks = 0;
  // Top-level and message-only windows, with their descendants.
  int windows = 0;
  // Threads, less the idle workers of the system's thread pool, which it starts and ends as it sees fit.
  int threads = 0;

  friend std::ostream& operator<<(std::ostream& out, const Holdings& holdings);
};

// [any thread, while no other thread changes the library's state]
Holdings Measure();
int CountThreads();
// The ids of the threads of any process, as they are now.
std::vector<DWORD> ThreadsOf(DWORD processId);
// One line for each thread: its id, and the module and offset of the function that it started with.
std::string DescribeThreads();

}  // namespace test
