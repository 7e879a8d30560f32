#include "support/message_loop.h"

#include <windows.h>

namespace test {
namespace {

// Conditions may also change without a message, as when a process ends.
constexpr DWORD kPollMilliseconds = 5;

bool DispatchOne() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!DispatchOne()) MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
  }
  return true;
}

void PumpPending() {
  while (DispatchOne()) {
  }
}

}  // namespace test
