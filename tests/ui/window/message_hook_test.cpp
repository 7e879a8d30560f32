#include "ui/window/message_hook.h"

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

#include "support/host_windows.h"

// After windows.h.
#include <commctrl.h>

namespace tovi::services::ui::window {
namespace {

using test::RecordingWindow;
using test::WindowMessage;
using testing::Contains;
using testing::Not;
using testing::StrEq;
using testing::ThrowsMessage;

constexpr UINT kAsk = WM_APP;
constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";

// Appends its digit to what the previous procedure answers to kAsk.
WindowMessageHandler::Callable Appending(int digit) {
  return [digit](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    return message == kAsk ? result * 10 + digit : result;
  };
}

LRESULT Ask(HWND window) { return SendMessageW(window, kAsk, 0, 0); }

TEST(MessageHook, HooksStackAndComeOffInAnyOrder) {
  for (const bool laterFirst : {false, true}) {
    SCOPED_TRACE(laterFirst ? "the later hook first" : "the earlier hook first");
    RecordingWindow window;
    const LONG_PTR procedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
    std::optional<WindowMessageHandler> first(Appending(1)), second(Appending(2));
    first->Attach(window, kFirst);
    second->Attach(window, kSecond);
    EXPECT_EQ(Ask(window), 12);

    (laterFirst ? second : first).reset();
    window.Take();
    EXPECT_EQ(Ask(window), laterFirst ? 1 : 2);
    EXPECT_THAT(window.Take(), Contains(WindowMessage{kAsk}));
    (laterFirst ? first : second).reset();
    EXPECT_EQ(Ask(window), 0);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), procedure);
  }
}

TEST(MessageHook, RefusesASecondTargetOrATakenKindAndChangesNothing) {
  RecordingWindow window, other;
  WindowMessageHandler first(Appending(1)), second(Appending(2));
  first.Attach(window, kFirst);

  EXPECT_THAT([&] { first.Attach(other, kSecond); },
              ThrowsMessage<std::runtime_error>(StrEq("Message handler already bound to a target.")));
  EXPECT_THAT([&] { second.Attach(window, kFirst); },
              ThrowsMessage<std::runtime_error>(StrEq("Handler already installed with name first")));
  EXPECT_EQ(Ask(window), 1);
  EXPECT_EQ(Ask(other), 0);
  EXPECT_TRUE(WindowMessageHandler::IsAttached(window, kFirst));
  EXPECT_FALSE(WindowMessageHandler::IsAttached(window, kSecond) || WindowMessageHandler::IsAttached(other, kFirst));
}

TEST(MessageHook, AHandlerWhoseWindowIsDestroyedCanServeAnother) {
  WindowMessageHandler handler(Appending(1));
  handler.Attach(RecordingWindow(), kFirst);

  RecordingWindow next;
  handler.Attach(next, kFirst);
  EXPECT_EQ(Ask(next), 1);
}

TEST(MessageHook, AHandlerMayDestroyItselfAndItsWindowInsideItsCall) {
  RecordingWindow window;
  std::optional<WindowMessageHandler> handler;
  auto state = std::make_shared<int>(7);
  const std::weak_ptr<int> watched = state;
  handler.emplace([&, state = std::move(state)](HWND self, UINT, WPARAM, LPARAM) -> LRESULT {
    const std::weak_ptr<int> captured = state;
    handler.reset();
    DestroyWindow(self);
    return captured.expired() ? -1 : *state;
  });
  handler->Attach(window, kFirst);

  EXPECT_EQ(Ask(window), 7);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(watched.expired());
}

TEST(MessageHook, AnExceptionEndsTheMessageWithZero) {
  RecordingWindow window;
  WindowMessageHandler handler([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { throw std::logic_error("no"); });
  handler.Attach(window, kFirst);
  EXPECT_EQ(Ask(window), 0);
  EXPECT_THAT(window.Take(), Not(Contains(WindowMessage{kAsk})));
}

}  // namespace
}  // namespace tovi::services::ui::window
