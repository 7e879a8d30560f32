#include "ui/rpc/identity_thread.h"

#include <future>

#include "commands/fake_panel.h"
#include "support/foundation_support.h"
#include "support/message_loop.h"

// After windows.h, which the headers above bring without its macros.
#include <objbase.h>

namespace tovi::services::ui::html {
namespace {

using namespace test;

class Action final : public ICommand {
 public:
  Action(IHtmlExtension* panel, std::function<void()> action) : ICommand(panel), m_action(std::move(action)) {}
  void Execute() override { m_action(); }

 private:
  const std::function<void()> m_action;
};

class IdentityThread : public PooledTest {
 protected:
  void TearDown() override { StopOlkCallThread(); }

  std::future<bool> Begin(std::function<void()> action) {
    return std::async(std::launch::async,
                      [command = Make<Action>(m_panel, action)] { return RunOnOlkCallThread(*command); });
  }

  static HWND Window() { return FindWindowExW(HWND_MESSAGE, nullptr, L"OLK_MESSAGE_WINDOW", nullptr); }

  CapturedLog m_log;
  VCPtr<FakePanel> m_panel = Make<FakePanel>(nullptr, "a");
};

TEST_F(IdentityThread, IsOneApartmentThreadThatIsReadyAtOnceAndStartsAfresh) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(Begin([] {}).get());
    ASSERT_TRUE(StartOlkCallThread());
    const DWORD thread = GetWindowThreadProcessId(Window(), nullptr);
    ASSERT_TRUE(StartOlkCallThread());
    EXPECT_TRUE(Begin([&] {
                  EXPECT_EQ(GetCurrentThreadId(), thread);
                  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
                }).get());
    StopOlkCallThread();
    EXPECT_EQ(Window(), nullptr);
  }
}

TEST_F(IdentityThread, FailsToStartWithoutItsWindow) {
  WNDCLASSW squatter{};
  squatter.lpfnWndProc = DefWindowProcW;
  squatter.hInstance = GetModuleHandleW(nullptr);
  squatter.lpszClassName = L"OLK_MESSAGE_WINDOW";
  RegisterClassW(&squatter);
  const HWND window = CreateWindowExW(0, squatter.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      squatter.hInstance, nullptr);
  EXPECT_FALSE(StartOlkCallThread());
  DestroyWindow(window);
  EXPECT_TRUE(StartOlkCallThread());
}

TEST_F(IdentityThread, WakesItsCallerWhenACommandThrows) {
  ASSERT_TRUE(StartOlkCallThread());
  EXPECT_FALSE(Begin([] { throw std::runtime_error("broken"); }).get());
  EXPECT_TRUE(Begin([] {}).get());
}

TEST_F(IdentityThread, IsMadeAgainByTheNextCommandWhenItHasEndedByItself) {
  ASSERT_TRUE(StartOlkCallThread());
  const DWORD first = GetWindowThreadProcessId(Window(), nullptr);
  EXPECT_FALSE(Begin([] { ExitThread(0); }).get());
  EXPECT_TRUE(Begin([&] { EXPECT_NE(GetCurrentThreadId(), first); }).get());
  EXPECT_NE(Window(), nullptr);
}

TEST_F(IdentityThread, StopsInBoundedTimeAndWakesItsCallerWhenACommandIsStuck) {
  ASSERT_TRUE(StartOlkCallThread());
  std::promise<void> entered, released;
  std::future<bool> stuck = Begin([&, release = released.get_future().share()] {
    entered.set_value();
    release.wait();
  });
  entered.get_future().wait();
  StopOlkCallThread();
  EXPECT_FALSE(stuck.get());

  ASSERT_TRUE(StartOlkCallThread());
  EXPECT_TRUE(Begin([] {}).get());
  StopOlkCallThread();

  released.set_value();
  EXPECT_TRUE(PumpUntil([&] { return IVCType::RetainCount(m_panel) == 1 && !Window(); }));
}

}  // namespace
}  // namespace tovi::services::ui::html
