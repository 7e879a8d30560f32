#include "ui/window/window_fixture.h"

namespace tovi::services::ui::window {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr WindowMessage kClose = {WM_CLOSE};
constexpr WindowMessage kEscape = {WM_KEYDOWN, VK_ESCAPE};

class DialogTest : public WindowTest {
 protected:
  static void Send(HWND window, const WindowMessage& message) {
    SendMessageW(window, message.number, message.wParam, message.lParam);
  }
  static Size Screen() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

  bool HostTakesInput() const { return IsWindowEnabled(m_mainWindow) && ZELHostIsUIActive(); }
  bool HostIsBlocked() const { return !IsWindowEnabled(m_mainWindow) && !ZELHostIsUIActive(); }
};

TEST_F(DialogTest, EachKindHasItsStyleAndStartsHiddenUnderTheMainWindow) {
  const struct {
    VantrellWindowType type;
    bool resizable;
    DWORD style, extendedStyle;
  } cases[] = {{kModal, true, 0x04CC0000, 0x101},
               {kModal, false, 0x04C80000, 0x101},
               {kModeless, true, 0x00CC0000, 0x80},
               {kCustom, false, 0x00C80000, 0x80}};
  for (const auto& [type, resizable, style, extendedStyle] : cases) {
    SCOPED_TRACE(type);
    m_descriptor.resizable = resizable;
    ASSERT_TRUE(Load(type));
    // The system adds a clipping style and a raised edge to every such frame.
    EXPECT_EQ(DWORD(GetWindowLongW(Frame(), GWL_STYLE)), style | WS_CLIPSIBLINGS);
    EXPECT_EQ(DWORD(GetWindowLongW(Frame(), GWL_EXSTYLE)), extendedStyle | WS_EX_WINDOWEDGE);
    EXPECT_EQ(m_window->GetBounds(), kGeometry);
    EXPECT_EQ(GetWindow(Frame(), GW_OWNER), m_mainWindow);
    EXPECT_EQ(m_window->GetOwnerWindowClassName(), RecordingWindow::kClassName);
  }
  EXPECT_FALSE(Load(VantrellWindowType_Tooltip));
}

TEST_F(DialogTest, WithoutAMainWindowTheOwnerIsTheTopOfTheActiveWindowsChain) {
  m_host.GetAppMainWindow = nullptr;
  const RecordingWindow owned(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 200}, m_mainWindow);
  SetActiveWindow(owned);
  ASSERT_TRUE(Load(kModeless));
  EXPECT_EQ(GetWindow(Frame(), GW_OWNER), m_mainWindow);
}

TEST_F(DialogTest, OpensCentredAndScaledWithItsContentFillingIt) {
  m_scaleFactor = 1.5f;
  m_descriptor.geometry = {0, 0, 301, 200};
  ASSERT_TRUE(Load(kModeless));
  m_window->CenterWindow();
  InitContent();
  m_window->Activate();

  EXPECT_EQ(m_window->GetBounds().x, (Screen().width - 451) / 2);
  EXPECT_EQ(m_window->GetBounds().y, (Screen().height - 300) / 2);
  EXPECT_EQ(ClientSizeText(Frame()), "452x300");
  EXPECT_EQ(ClientSizeText(Content()), "452x300");
  EXPECT_EQ(GetAncestor(Content(), GA_PARENT), Frame());
  EXPECT_TRUE(IsWindowVisible(Content()));
  EXPECT_EQ(GetFocus(), Content());
}

TEST_F(DialogTest, OnlyTheFirstSizingIsCutToTheMonitor) {
  ASSERT_TRUE(Open(kModeless));
  m_window->SetMaximumSize({9000, 9000});
  m_window->ResizeContent({5000, 100});
  EXPECT_EQ(ClientSizeText(Content()), "5000x100");

  m_window->SetContentSize({5000, 100});
  EXPECT_EQ(m_window->GetBounds(), (Bounds{0, 50, Screen().width, 100 + NonClientSizeOf(Frame()).height}));
  m_window->SetContentSize({INT_MAX, INT_MAX});
  EXPECT_EQ(m_window->GetBounds(), (Bounds{0, 0, Screen().width, Screen().height}));
}

TEST_F(DialogTest, TracksWithinItsScaledLimitsAndNeverNeedsMoreThanTheMonitor) {
  m_scaleFactor = 2;
  ASSERT_TRUE(Load(kModal));
  const auto limits = [&] {
    MINMAXINFO info = {};
    info.ptMinTrackSize = {11, 99999};
    info.ptMaxTrackSize = {88888, 99999};
    SendMessageW(Frame(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return std::array{info.ptMinTrackSize.x, info.ptMinTrackSize.y, info.ptMaxTrackSize.x, info.ptMaxTrackSize.y};
  };
  EXPECT_THAT(limits(), ElementsAre(11, Screen().height, 88888, 99999));
  m_window->SetMaximumSize({6000, 300});
  m_window->SetMinimumSize({5000, 100});
  EXPECT_THAT(limits(), ElementsAre(Screen().width, 200, 12000, 600));
}

TEST_F(DialogTest, KeepsAUnicodeTitleAndReadsAtMost1023Characters) {
  ASSERT_TRUE(Load(kModal));
  m_window->SetTitle("Größe 寸法");
  EXPECT_EQ(test::TextOfWindow(Frame()), L"Größe 寸法");
  EXPECT_EQ(m_window->GetTitle(), "Größe 寸法");
  m_window->SetTitle(std::string(2000, 'x'));
  EXPECT_EQ(m_window->GetTitle(), std::string(1023, 'x'));
}

TEST_F(DialogTest, ClosingOrEscapeHidesTheFrameGivesTheOwnerBackAndUnloadsWhenTheHostWantsThat) {
  for (const VantrellWindowType type : {kModal, kModeless}) {
    for (const WindowMessage& message : {kClose, kEscape}) {
      for (const int unloadOnClose : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "type " << type << ", " << message << ", unload " << unloadOnClose);
        m_descriptor.unloadOnClose = unloadOnClose;
        ASSERT_TRUE(Open(type));
        const HWND frame = Frame();
        EXPECT_TRUE(type == kModal ? HostIsBlocked() : HostTakesInput());

        Send(frame, message);
        EXPECT_FALSE(IsWindowVisible(frame));
        EXPECT_TRUE(HostTakesInput());
        test::PumpPending();
        EXPECT_EQ(std::exchange(m_closeRequests, {}), std::vector<int>(unloadOnClose, 1));
        EXPECT_EQ(IsWindow(frame), !unloadOnClose);
      }
    }
  }
}

TEST_F(DialogTest, AFrameWhoseEngineNeverConnectedCanStillBeClosed) {
  m_engineWindow = nullptr;
  ASSERT_TRUE(Load(kModal));
  m_window->Activate();
  Send(Frame(), kClose);
  test::PumpPending();
  EXPECT_THAT(m_closeRequests, ElementsAre(1));
}

TEST_F(DialogTest, EscapeInModalContentReachesTheEngineAndUnloadsWithoutAReason) {
  m_descriptor.unloadOnClose = 0;
  ASSERT_TRUE(Open(kModal));
  InitContent();  // as after a reload of the page
  Send(Content(), kEscape);
  EXPECT_THAT(m_engine.Take(), Contains(kEscape));
  EXPECT_THAT(m_closeRequests, ElementsAre(0));
  EXPECT_TRUE(HostTakesInput());
  EXPECT_EQ(GetActiveWindow(), m_mainWindow);
}

TEST_F(DialogTest, AModalFrameBlocksItsOwnerOnlyWhenActivatedOtherThanByAClick) {
  ASSERT_TRUE(Open(kModal));
  m_window->SetVisible(false);
  EXPECT_TRUE(HostTakesInput());
  m_window->SetVisible(true);
  EXPECT_TRUE(HostIsBlocked());
  m_window->SetVisible(true);
  EXPECT_TRUE(HostTakesInput());

  SetFocus(Frame());  // or the default processing of the click would activate the frame once more
  EnableWindow(m_mainWindow, TRUE);
  Send(Frame(), {WM_ACTIVATE, WA_CLICKACTIVE});
  EXPECT_TRUE(IsWindowEnabled(m_mainWindow));
  Send(Frame(), {WM_ACTIVATE, WA_ACTIVE});
  EXPECT_TRUE(HostIsBlocked());
}

TEST_F(DialogTest, AModelessFramePassesKeysToTheHostAndMovesAndWheelsToTheEngine) {
  ASSERT_TRUE(Open(kModeless));
  const std::vector<WindowMessage> keys = {{WM_KEYDOWN, VK_F5, 1}, {WM_KEYUP, VK_F5, 2}};
  for (const WindowMessage& key : keys) Send(Frame(), key);
  EXPECT_THAT(m_mainWindow.Take(), IsSupersetOf(keys));

  Send(Frame(), {WM_EXITSIZEMOVE});
  Send(Frame(), {WM_MOUSEWHEEL, 1, 2});
  EXPECT_THAT(m_engine.Take(), IsSupersetOf({WindowMessage{3025}, WindowMessage{WM_MOUSEWHEEL, 1, 2}}));
}

TEST_F(DialogTest, AModelessFrameWithoutAnOwnerDoesNotPostKeysToItself) {
  m_host.GetAppMainWindow = nullptr;
  ShowWindow(m_mainWindow, SW_HIDE);
  SetActiveWindow(nullptr);
  ASSERT_TRUE(Load(kModeless));
  EXPECT_EQ(m_window->GetOwnerWindowClassName(), "");
  m_window->Activate();
  ASSERT_EQ(GetActiveWindow(), Frame());

  Send(Frame(), {WM_KEYDOWN, VK_F5});
  MSG posted;
  EXPECT_FALSE(PeekMessageW(&posted, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
}

TEST_F(DialogTest, SurvivesAHostThatUnloadsWhenItGetsTheInputBackOrThatGoesFirst) {
  ASSERT_TRUE(Open(kModal));
  m_mainWindow.onMessage = [&](const WindowMessage& message) {
    if (message == WindowMessage{WM_ENABLE, TRUE}) Unload();
  };
  Send(Frame(), kClose);
  EXPECT_FALSE(m_window);
  EXPECT_TRUE(HostTakesInput());

  m_mainWindow.onMessage = nullptr;
  ASSERT_TRUE(Open(kModal));
  DestroyWindow(m_mainWindow);
  EXPECT_THAT(m_engine.Take(), Contains(WindowMessage{WM_DESTROY}));
  Unload();
  EXPECT_TRUE(ZELHostIsUIActive());
  EXPECT_THAT(m_closeRequests, IsEmpty());
}

}  // namespace
}  // namespace tovi::services::ui::window
