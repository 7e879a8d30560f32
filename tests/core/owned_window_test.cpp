#include "core/events/owned_window.h"

#include <algorithm>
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
constexpr UINT kAlsoTake = WM_USER + 1;
constexpr UINT kIgnore = WM_USER + 2;

std::vector<std::string> s_taken;

LRESULT CALLBACK TakingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kTake && message != kAlsoTake) return DefWindowProcW(window, message, wParam, lParam);
  if (auto request = TakeRequest(window, message, lParam)) (*request)();
  return 0;
}

// Notes the text when it runs.
Request Note(const VCPtr<IVCString>& text) {
  return [text] { s_taken.push_back(text->ToUTF8()); };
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
  EXPECT_TRUE(SendRequest(m_window.get(), kTake, Note(Str("ours"))));
}

TEST_F(Window, HonoursATicketOnceAndOnlyAtItsOwnWindowWithItsOwnMessage) {
  OwnedWindow other;
  ASSERT_TRUE(other.Create({kClassName, TakingProc}));
  ASSERT_TRUE(PostRequest(m_window.get(), kTake, Note(Str("real"))));
  MSG posted;
  ASSERT_TRUE(PeekMessageW(&posted, m_window.get(), kTake, kTake, PM_REMOVE));

  SendMessageW(other.get(), kTake, 0, posted.lParam);
  SendMessageW(m_window.get(), kAlsoTake, 0, posted.lParam);
  for (const LPARAM forged : {LPARAM{0}, LPARAM{-1}, posted.lParam + 1, reinterpret_cast<LPARAM>(Str("forged"))})
    SendMessageW(m_window.get(), kTake, 0, forged);
  EXPECT_THAT(s_taken, IsEmpty());

  DispatchMessageW(&posted);
  DispatchMessageW(&posted);
  EXPECT_THAT(s_taken, ElementsAre("real"));
}

TEST_F(Window, DrawsTicketsThatDoNotFollowEachOther) {
  std::vector<LPARAM> tickets;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(PostRequest(m_window.get(), kTake, [] {}));
    MSG posted;
    ASSERT_TRUE(PeekMessageW(&posted, m_window.get(), kTake, kTake, PM_REMOVE));
    tickets.push_back(posted.lParam);
  }
  // Of random tickets, one in 65536 is that small.
  EXPECT_LE(std::ranges::count_if(tickets, [](LPARAM ticket) { return 0 <= ticket && ticket < 0x10000; }), 1);
  std::ranges::sort(tickets);
  EXPECT_EQ(std::ranges::unique(tickets).begin(), tickets.end());
}

TEST_F(Window, TellsASenderOnAnotherThreadWhetherItsRequestWasTaken) {
  const VCPtr<IVCString> text = VCString::FormatRef("sent");
  std::atomic<bool> done = false;
  const std::jthread sender([&] {
    EXPECT_TRUE(SendRequest(m_window.get(), kTake, Note(text)));
    EXPECT_FALSE(SendRequest(m_window.get(), kIgnore, Note(text)));
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  EXPECT_THAT(s_taken, ElementsAre("sent"));
  EXPECT_EQ(IVCType::RetainCount(text), 1);
}

TEST_F(Window, TellsASenderThatItEndedFirst) {
  const HWND window = m_window.get();
  const std::jthread sender([&] { EXPECT_FALSE(SendRequest(window, kTake, Note(VCString::FormatRef("late")))); });
  // Looks at the queue without serving it.
  while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) std::this_thread::yield();
  m_window.Destroy();
  PumpPending();
  EXPECT_THAT(s_taken, IsEmpty());
}

TEST_F(Window, LetsGoOfARequestWhosePostTheSystemRefuses) {
  const VCPtr<IVCString> text = VCString::FormatRef("refused");
  // A message that carries a pointer can only be sent.
  EXPECT_FALSE(PostRequest(m_window.get(), WM_SETTEXT, Note(text)));
  EXPECT_FALSE(PostRequest(nullptr, kTake, Note(text)));
  EXPECT_EQ(IVCType::RetainCount(text), 1);
}

}  // namespace
}  // namespace tovi
