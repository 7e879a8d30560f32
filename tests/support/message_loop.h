#pragma once

#include <chrono>
#include <functional>

namespace test {

// Long enough for a loaded machine. Only a failing test ever waits for it.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

// Dispatches this thread's messages until `condition` holds. False when it still doesn't after `timeout`.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kPatience);

// Dispatches this thread's messages until none is left.
void PumpPending();

}  // namespace test
