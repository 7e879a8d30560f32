/*
 * Measures how long a batch of events takes from dispatch to the listener, against the same number
 * of window messages posted to a message-only window. Both sides run on one thread: each batch is
 * queued whole, then the message loop is pumped until a counter reaches its target. The listener
 * and the window procedure do nothing but count, so that the delivery makes up the time.
 */
#include "bench.h"
#include "support/message_loop.h"

namespace bench {
namespace {

// The product of these two is the 100,000 in the row's name, so a change of either has to change
// the name too.
constexpr int kBatches = 100;
constexpr int kBatchSize = 1000;
constexpr UINT kFloorMessage = WM_APP;

void CountEvent(const VantrellEvent*, void* count) { ++*static_cast<int*>(count); }

LRESULT CALLBACK CountMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kFloorMessage) return DefWindowProcW(window, message, wParam, lParam);
  // The message carries the address of TimeEvents' counter, which is why the window needs no state
  // of its own.
  ++*reinterpret_cast<int*>(lParam);
  return 0;
}

// Times one batch of each, and the rest in turns; the medians are those of a batch.
Result TimeEvents() {
  BenchHost host;
  Require(host.Setup() == 0, "set-up failed");
  int heard = 0;
  Require(VantrellAddEventListener("com.example.bench", CountEvent, &heard) == 0, "the listener was refused");

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CountMessage;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VantrellBenchEvents";
  RegisterClassW(&windowClass);
  const HWND window = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, nullptr);
  int posted = 0;

  const VantrellEvent event{"com.example.bench", VantrellEventScope_Application, test::kHostName, "bench", "<data/>"};
  Result result = Compare(
      kBatches,
      [&] {
        // The count runs on from batch to batch: the second starts at 1000 and waits for 2000.
        // Testing for equality works because a batch has arrived in full before the next one is
        // sent.
        const int target = heard + kBatchSize;
        for (int i = 0; i < kBatchSize; ++i) Require(VantrellDispatchEvent(&event) == 0, "an event was refused");
        Require(test::PumpUntil([&] { return heard == target; }), "the events did not arrive");
      },
      [&] {
        const int target = posted + kBatchSize;
        for (int i = 0; i < kBatchSize; ++i) PostMessageW(window, kFloorMessage, 0, reinterpret_cast<LPARAM>(&posted));
        Require(test::PumpUntil([&] { return posted == target; }), "the messages did not arrive");
      });
  DestroyWindow(window);
  result.note = "a batch of " + std::to_string(kBatchSize);
  return result;
}

}  // namespace

std::vector<Row> EventRows() {
  return {{"100,000 events to one listener, in batches", "post and dispatch a message", 1.2, TimeEvents}};
}

}  // namespace bench
