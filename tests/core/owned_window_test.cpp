#include "core/events/owned_window.h"

#include <thread>

#include "support/foundation_support.h"
#include "support/message_loop.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kClassName[] = L"OwnedWindowTest";
constexpr UINT kTake = WM_USER;
constexpr UINT kIgnore = WM_USER + 1;

std::vector<std::string> s_taken;

LRESULT CALLBACK TakingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kTake) return DefWindowProcW(window, message, wParam, lParam);
  if (const auto text = TakeObject<IVCString>(window, lParam)) s_taken.push_back(text->ToUTF8());
  return 0;
}

bool IsClassRegistered() {
  WNDCLASSW known;
  return GetClassInfoW(GetModuleHandleW(nullptr), kClassName, &known);
}

struct Window : PooledTest {
  void SetUp() override {
    s_taken.clear();
    ASSERT_TRUE(m_window.Create({kClassName, TakingProc}));
  }

  OwnedWindow m_window;
};

TEST_F(Window, KeepsItsClassUntilTheLastWindowIsGone) {
  OwnedWindow second;
  ASSERT_TRUE(second.Create({kClassName, TakingProc}));
  EXPECT_EQ(m_window.Destroy().unregisterClass, 0u);
  EXPECT_TRUE(IsClassRegistered());
  second.Destroy();
  EXPECT_FALSE(IsClassRegistered());

  EXPECT_FALSE(second.Create({.className = kClassName, .procedure = TakingProc, .style = WS_CHILD, .parent = nullptr}));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_TLW_WITH_WSCHILD});
  EXPECT_FALSE(IsClassRegistered());
}

TEST_F(Window, NeverRunsOnTheProcedureOfAnotherClassWithItsName) {
  OwnedWindow other;
  EXPECT_FALSE(other.Create({kClassName, DefWindowProcW}));

  m_window.Destroy();
  WNDCLASSW leftOver = {};
  leftOver.lpfnWndProc = DefWindowProcW;
  leftOver.hInstance = GetModuleHandleW(nullptr);
  leftOver.lpszClassName = kClassName;
  ASSERT_TRUE(RegisterClassW(&leftOver));
  ASSERT_TRUE(m_window.Create({kClassName, TakingProc}));
  EXPECT_TRUE(SendObject(m_window.get(), kTake, Str("ours")));
}

TEST_F(Window, HonoursATicketOnceAndOnlyAtItsOwnWindow) {
  OwnedWindow other;
  ASSERT_TRUE(other.Create({kClassName, TakingProc}));
  ASSERT_TRUE(PostObject(m_window.get(), kTake, Str("real")));
  MSG posted;
  ASSERT_TRUE(PeekMessageW(&posted, m_window.get(), kTake, kTake, PM_REMOVE));

  SendMessageW(other.get(), kTake, 0, posted.lParam);
  for (const LPARAM forged : {LPARAM{0}, LPARAM{-1}, reinterpret_cast<LPARAM>(Str("forged"))})
    SendMessageW(m_window.get(), kTake, 0, forged);
  EXPECT_THAT(s_taken, IsEmpty());

  DispatchMessageW(&posted);
  DispatchMessageW(&posted);
  EXPECT_THAT(s_taken, ElementsAre("real"));
}

TEST_F(Window, TellsASenderOnAnotherThreadWhetherItsObjectWasTaken) {
  const VCPtr<IVCString> text = VCString::FormatRef("sent");
  std::atomic<bool> done = false;
  const std::jthread sender([&] {
    EXPECT_TRUE(SendObject(m_window.get(), kTake, text));
    EXPECT_FALSE(SendObject(m_window.get(), kIgnore, text));
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_THAT(s_taken, ElementsAre("sent"));
  EXPECT_EQ(IVCType::RetainCount(text), 1);
}

TEST_F(Window, TellsASenderThatItEndedFirst) {
  const HWND window = m_window.get();
  const std::jthread sender([&] { EXPECT_FALSE(SendObject(window, kTake, VCString::FormatRef("late"))); });
  // Looks at the queue without serving it.
  while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) std::this_thread::yield();
  m_window.Destroy();
  PumpPending();
  EXPECT_THAT(s_taken, IsEmpty());
}

TEST_F(Window, LetsGoOfAnObjectWhosePostTheSystemRefuses) {
  const VCPtr<IVCString> text = VCString::FormatRef("refused");
  // A message that carries a pointer can only be sent.
  EXPECT_FALSE(PostObject(m_window.get(), WM_SETTEXT, text));
  EXPECT_FALSE(PostObject(nullptr, kTake, text));
  EXPECT_EQ(IVCType::RetainCount(text), 1);
}

}  // namespace
}  // namespace tovi
