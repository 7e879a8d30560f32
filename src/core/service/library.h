// What holds for the library as a whole.
#pragma once

#include <atomic>

namespace tovi {

inline constexpr int kVersionMajor = 6;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionMicro = 0;
inline constexpr int kVersionBuild = 140;

// True from the start of VantrellTerminate to the start of the next VantrellSetup. Window procedures and callbacks of
// other libraries skip their work meanwhile. [any thread]
inline std::atomic<bool> g_isTerminating = false;

}  // namespace tovi
