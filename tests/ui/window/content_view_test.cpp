#include <future>
#include <thread>

#include "ui/window/window_fixture.h"

namespace tovi::services::ui::window {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

using ContentViewTest = WindowTest;

TEST_F(ContentViewTest, IsAHiddenWindowThatTheEngineFindsByItsIdAndLeavesNoClassBehind) {
  m_scaleFactor = 1.333f;
  ASSERT_TRUE(Load(kModeless));
  EXPECT_EQ(FindWindowW(L"engine-id", nullptr), Content());
  EXPECT_FALSE(IsWindowVisible(Content()));
  EXPECT_EQ(ClientSizeText(Content()), "399x266");

  ASSERT_TRUE(Load(kDashboard));
  EXPECT_EQ(ClientSizeText(Content()), "266x199") << "the host window's 200x150, scaled";

  Unload();
  WNDCLASSW description;
  for (const wchar_t* name : {L"engine-id", L"VANTRELL_UI_NATIVE_WINDOW_CLASS_NAME"})
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), name, &description));
}

TEST_F(ContentViewTest, RelaysWhatEachKindOfWindowNeeds) {
  constexpr int kAll = kPanel | kModal | kModeless | kCustom | kEmbedded | kDashboard;
  const WindowMessage focusThread = {3027, GetCurrentThreadId()};
  const struct {
    WindowMessage sent;
    int relayingTypes;
    std::vector<WindowMessage> relayed;
  } cases[] = {
      {{WM_SIZE, 0, 0x00100020}, kAll, {{WM_SIZE, 0, 0x00100020}}},
      {{WM_ACTIVATE, WA_INACTIVE}, 0, {}},
      {{WM_SETFOCUS, 5}, kAll, {focusThread, {WM_SETFOCUS, 5}}},
      {{WM_KILLFOCUS, 6}, kAll, {focusThread, {WM_KILLFOCUS, 6}}},
      {{WM_SHOWWINDOW, 1}, kPanel | kEmbedded | kDashboard, {{WM_SHOWWINDOW, 1}}},
      {{WM_MOUSEWHEEL, 7, 8}, kAll, {{WM_MOUSEWHEEL, 7, 8}}},
      {{WM_EXITSIZEMOVE, 1, 2}, kModal | kModeless, {{3025, 1, 2}}},
      {{2028, 1}, 0, {}},
      {{2029}, kPanel, {{3025}}},
      {{kPointerActivateMessage}, 0, {}},
      {{WM_APP, 3, 4}, kAll, {{WM_APP, 3, 4}}},
  };
  for (const VantrellWindowType type : {kPanel, kModal, kModeless, kCustom, kEmbedded, kDashboard}) {
    ASSERT_TRUE(Load(type));
    m_engine.Take();
    for (const auto& [sent, relayingTypes, relayed] : cases) {
      SendMessageW(Content(), sent.number, sent.wParam, sent.lParam);
      EXPECT_THAT(m_engine.Take(), ElementsAreArray(type & relayingTypes ? relayed : decltype(relayed){}))
          << sent << " in type " << type;
    }
    EXPECT_EQ(SendMessageW(Content(), kPointerActivateMessage, 0, 0), MA_NOACTIVATE);

    SendMessageW(Content(), WM_ACTIVATE, WA_ACTIVE, 0);
    const std::vector<WindowMessage> afterActivation = m_engine.Take();
    if (type & (kPanel | kEmbedded))
      EXPECT_THAT(afterActivation, testing::Contains(WindowMessage{WM_ACTIVATE, WA_ACTIVE})) << type;
    else
      EXPECT_THAT(afterActivation, IsEmpty()) << type;
  }
}

TEST_F(ContentViewTest, AClickActivatesTheNativeWindowAndFocusesTheEngine) {
  ASSERT_TRUE(Load(kModeless));
  InitContent();
  SendMessageW(Content(), WM_ACTIVATE, WA_CLICKACTIVE, 9);
  EXPECT_TRUE(m_window->IsVisible());
  EXPECT_THAT(m_engine.Take(), testing::Contains(WindowMessage{WM_SETFOCUS, WA_CLICKACTIVE, 9}));
}

// Only the library's own texts: the same message from anyone else, even from this thread, would speak for the library.
TEST_F(ContentViewTest, HandsTextsToTheEngineAndGivesUpOnOneThatHangs) {
  ASSERT_TRUE(Load(kModeless));
  char text[] = "7&&&result";
  COPYDATASTRUCT data = {0, sizeof text, text};
  const auto send = [&] { ContentView::SendText(Content(), data); };

  std::string received;
  m_engine.onMessage = [&](const WindowMessage& message) {
    if (message.number == WM_COPYDATA)
      received = static_cast<const char*>(reinterpret_cast<COPYDATASTRUCT*>(message.lParam)->lpData);
  };
  SendMessageW(Content(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  EXPECT_EQ(received, "");
  send();
  m_engine.onMessage = nullptr;
  EXPECT_EQ(received, text);

  std::promise<HWND> hungWindow;
  std::promise<void> gaveUp;
  std::future_status waited;
  std::thread hungEngine([&] {
    const RecordingWindow window(0, {}, HWND_MESSAGE);
    hungWindow.set_value(window);
    waited = gaveUp.get_future().wait_for(std::chrono::seconds(4));  // less than the system takes to call it hung
  });
  m_engineWindow = hungWindow.get_future().get();
  send();
  gaveUp.set_value();
  hungEngine.join();
  EXPECT_EQ(waited, std::future_status::ready);
}

// The same messages without their tickets, as anyone else could send them, change nothing.
TEST_F(ContentViewTest, ServesCloseAndVisibilityRequestsWithOrWithoutAnEngine) {
  for (const HWND engine : {HWND(m_engine), HWND{}}) {
    m_engineWindow = engine;
    ASSERT_TRUE(Load(kModeless));
    const HWND content = Content();
    for (const LPARAM ticket : {0, 1}) {
      SendMessageW(content, 2028, 1, ticket);
      SendMessageW(content, 2027, 1, ticket);
    }
    test::PumpPending();
    EXPECT_THAT(m_visibility, IsEmpty());
    EXPECT_THAT(m_closeRequests, IsEmpty());

    ContentView::SendVisibilityChange(content, true);
    ContentView::SendVisibilityChange(content, false);
    ContentView::PostCloseRequest(content, 1);
    EXPECT_THAT(m_closeRequests, IsEmpty()) << "not yet";
    test::PumpPending();
    EXPECT_THAT(std::exchange(m_visibility, {}), ElementsAre(true, false));
    EXPECT_THAT(std::exchange(m_closeRequests, {}), ElementsAre(1));
    EXPECT_FALSE(IsWindow(content));
  }
}

TEST_F(ContentViewTest, IsAPlainWindowOnceDetached) {
  ASSERT_TRUE(Load(kModeless));
  m_engine.Take();
  m_view->Detach();
  SendMessageW(Content(), WM_APP, 0, 0);
  ContentView::PostCloseRequest(Content(), 1);
  test::PumpPending();
  EXPECT_THAT(m_engine.Take(), IsEmpty());
  EXPECT_THAT(m_closeRequests, IsEmpty());
}

}  // namespace
}  // namespace tovi::services::ui::window
