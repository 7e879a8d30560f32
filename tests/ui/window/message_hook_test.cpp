#include "ui/window/message_hook.h"

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

#include "support/host_windows.h"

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

template <const char* Name>
LRESULT CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MessageHandlerWindowProc(window, message, wParam, lParam, Name);
}

template <const char* Name>
void Install(WindowMessageHandler& handler, HWND window) {
  InstallWindowMessageHandler(handler, window, Name, HookProc<Name>);
}

// Appends its digit to what the previous procedure answers to kAsk.
WindowMessageHandler::Callable Appending(int digit) {
  return [digit](HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous) {
    const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
    return message == kAsk ? result * 10 + digit : result;
  };
}

LRESULT Ask(HWND window) { return SendMessageW(window, kAsk, 0, 0); }

TEST(MessageHook, HooksStackAndADetachedOnePassesMessagesOn) {
  RecordingWindow window;
  std::optional<WindowMessageHandler> first(Appending(1));
  WindowMessageHandler second(Appending(2));
  Install<kFirst>(*first, window);
  Install<kSecond>(second, window);
  EXPECT_EQ(Ask(window), 12);

  first.reset();
  window.Take();
  EXPECT_EQ(Ask(window), 2);
  EXPECT_THAT(window.Take(), Contains(WindowMessage{kAsk}));
}

TEST(MessageHook, RefusesASecondTargetOrATakenNameAndChangesNothing) {
  RecordingWindow window, other;
  WindowMessageHandler first(Appending(1)), second(Appending(2));
  Install<kFirst>(first, window);

  EXPECT_THAT([&] { Install<kSecond>(first, other); },
              ThrowsMessage<std::runtime_error>(StrEq("Message handler already bound to a target.")));
  EXPECT_THAT([&] { Install<kFirst>(second, window); },
              ThrowsMessage<std::runtime_error>(StrEq("Handler already installed with name first")));
  EXPECT_EQ(Ask(window), 1);
  EXPECT_EQ(Ask(other), 0);
}

TEST(MessageHook, AHandlerWhoseWindowIsDestroyedCanServeAnother) {
  WindowMessageHandler handler(Appending(1));
  Install<kFirst>(handler, RecordingWindow());

  RecordingWindow next;
  Install<kFirst>(handler, next);
  EXPECT_EQ(Ask(next), 1);
}

TEST(MessageHook, AHandlerMayDestroyItselfAndItsWindowInsideItsCall) {
  RecordingWindow window;
  std::optional<WindowMessageHandler> handler;
  auto state = std::make_shared<int>(7);
  const std::weak_ptr<int> watched = state;
  handler.emplace([&, state = std::move(state)](HWND self, UINT, WPARAM, LPARAM, WNDPROC) -> LRESULT {
    const std::weak_ptr<int> captured = state;
    handler.reset();
    DestroyWindow(self);
    return captured.expired() ? -1 : *state;
  });
  Install<kFirst>(*handler, window);

  EXPECT_EQ(Ask(window), 7);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(watched.expired());
}

TEST(MessageHook, AnExceptionEndsTheMessageWithZero) {
  RecordingWindow window;
  WindowMessageHandler handler([](HWND, UINT, WPARAM, LPARAM, WNDPROC) -> LRESULT { throw std::logic_error("no"); });
  Install<kFirst>(handler, window);
  EXPECT_EQ(Ask(window), 0);
  EXPECT_THAT(window.Take(), Not(Contains(WindowMessage{kAsk})));
}

}  // namespace
}  // namespace tovi::services::ui::window
