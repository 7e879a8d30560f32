#pragma once

#include <windows.h>

#include <vector>

namespace test {

// The ids of the engine processes that this process has started and that are still running. Needs nothing of the
// library, so a program that loads it at run time can ask too.
std::vector<DWORD> RunningEngines();

}  // namespace test
