#include "core/service/library.h"
#include "ui/window/message_hook.h"
#include "ui/window/window_fixture.h"

// After windows.h.
#include <commctrl.h>

namespace tovi::services::ui::window {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr ZELCode kWorkspaceEvent = kZELWorkspaceEvents[0];
constexpr UINT kHostsOwn = WM_APP + 7;

BOOL CALLBACK CountProperty(HWND, LPWSTR, HANDLE, ULONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int CountProperties(HWND window) {
  int count = 0;
  EnumPropsExW(window, CountProperty, reinterpret_cast<LPARAM>(&count));
  return count;
}

// A host's own subclass, which counts the messages kHostsOwn that it sees.
LRESULT CALLBACK CountingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR seen) {
  if (message == kHostsOwn) ++*reinterpret_cast<int*>(seen);
  return DefSubclassProc(window, message, wParam, lParam);
}

class HostedWindowTest : public WindowTest {
 protected:
  ~HostedWindowTest() override {
    Unload();
    g_isTerminating = false;
  }

  // Lends a window that outlives the unload and has borders, so that its bounds and its client area differ.
  void LendPlainWindow() { m_host.panels.Lend(kId, m_plainWindow); }
  void ResizePalette(ZELSize size) { ZELPaletteChangePreferredSizes(HostWindow(), &size); }

  RecordingWindow m_plainWindow{WS_POPUP | WS_BORDER, {10, 20, 410, 320}};
};

TEST_F(HostedWindowTest, NoKindIsCreatedWithoutAWindowOfItsOwnFromTheHost) {
  const std::function<int(const char*, void**, VantrellHtmlViewCallbacks*)> hosts[] = {
      nullptr, [](const char*, void**, VantrellHtmlViewCallbacks*) { return 0; },
      [this](auto... arguments) { return m_host.panels.GetPanel(arguments...) + 1; },
      [this](const char* id, void** view, VantrellHtmlViewCallbacks* callbacks) {
        m_host.panels.GetPanel(id, view, callbacks);
        *view = HWND(RecordingWindow());
        return 0;
      }};
  for (const VantrellWindowType type : {kPanel, kEmbedded, kDashboard}) {
    for (const auto& host : hosts) {
      m_host.GetPanel = host;
      EXPECT_FALSE(Load(type)) << "type " << type << ", host " << &host - hosts;
    }
  }

  m_host.GetPanel = std::bind_front(&test::PanelWindows::GetPanel, &m_host.panels);
  ASSERT_TRUE(Open(kPanel));
  EXPECT_FALSE(NewWindow(kPanel)->Create(m_descriptor));
  EXPECT_THAT(m_host.panels.closed, IsEmpty());
}

TEST_F(HostedWindowTest, EachKindClosesThroughTheHostAndLeavesItsWindowAsItWas) {
  LendPlainWindow();
  const LONG_PTR procedure = GetWindowLongPtrW(m_plainWindow, GWLP_WNDPROC);
  const int properties = CountProperties(m_plainWindow);
  for (const VantrellWindowType type : {kPanel, kEmbedded, kDashboard}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(Open(type));
    SendMessageW(m_plainWindow, WM_SHOWWINDOW, 0, 7);
    EXPECT_THAT(m_plainWindow.Take(), Contains(WindowMessage{WM_SHOWWINDOW, 0, 7}));
    EXPECT_THAT(m_engine.Take(), Contains(WindowMessage{WM_SHOWWINDOW, 0, 7}));

    Unload();
    EXPECT_THAT(std::exchange(m_host.panels.closed, {}), ElementsAre(kId));
    EXPECT_EQ(GetWindowLongPtrW(m_plainWindow, GWLP_WNDPROC), procedure);
    EXPECT_EQ(CountProperties(m_plainWindow), properties);
    EXPECT_EQ(ZELHostCountHandlers(m_plainWindow, kZELEventVisibilityChanged), 0);
    EXPECT_EQ(ZELHostCountHandlers(m_mainWindow, kWorkspaceEvent), 0);
  }
}

TEST_F(HostedWindowTest, AHostsSubclassMadeAfterTheLibrarysOutlivesTheUnload) {
  LendPlainWindow();
  const LONG_PTR procedure = GetWindowLongPtrW(m_plainWindow, GWLP_WNDPROC);
  for (const VantrellWindowType type : {kPanel, kEmbedded, kDashboard}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(Open(type));
    int seen = 0;
    SetWindowSubclass(m_plainWindow, CountingSubclass, 1, reinterpret_cast<DWORD_PTR>(&seen));
    Unload();
    m_plainWindow.Take();
    SendMessageW(m_plainWindow, kHostsOwn, 0, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_THAT(m_plainWindow.Take(), Contains(WindowMessage{kHostsOwn}));

    RemoveWindowSubclass(m_plainWindow, CountingSubclass, 1);
    EXPECT_EQ(GetWindowLongPtrW(m_plainWindow, GWLP_WNDPROC), procedure);
  }
}

TEST_F(HostedWindowTest, AHostThatDestroysItsWindowFirstEndsTheEngineAndIsStillToldToClose) {
  for (const VantrellWindowType type : {kPanel, kEmbedded, kDashboard}) {
    ASSERT_TRUE(Open(type));
    ZELHostDestroyPalette(HostWindow());
    EXPECT_THAT(m_engine.Take(), Contains(WindowMessage{WM_DESTROY})) << type;
    m_window->Activate();
    m_window->ResizeContent({10, 10});
    EXPECT_FALSE(m_window->IsVisible());
    Unload();
    EXPECT_THAT(std::exchange(m_host.panels.closed, {}), ElementsAre(kId));
  }
}

TEST_F(HostedWindowTest, ContentGoesIntoTheLastChildOfAPaletteButStraightIntoAnEmbeddingWindow) {
  LendPlainWindow();
  const RecordingWindow first(WS_CHILD, {}, m_plainWindow), last(WS_CHILD, {}, m_plainWindow);
  for (const auto& [type, parent] :
       {std::pair<VantrellWindowType, HWND>{kPanel, last}, {kDashboard, last}, {kEmbedded, m_plainWindow}}) {
    ASSERT_TRUE(Open(type));
    EXPECT_EQ(GetAncestor(Content(), GA_PARENT), parent) << type;
  }
}

TEST_F(HostedWindowTest, TitlesGoToTheHostsCallbacksOrElseToItsWindow) {
  ASSERT_TRUE(Load(kPanel));
  m_window->SetTitle("Größe");
  EXPECT_EQ(test::LabelOfPalette(HostWindow(), 0), L"Größe");
  EXPECT_EQ(test::LabelOfPalette(HostWindow(), 1), L"Größe");
  EXPECT_EQ(m_window->GetTitle(), "Größe");
  ASSERT_TRUE(Load(kEmbedded));
  m_window->SetTitle("Größe");
  EXPECT_EQ(test::TextOfWindow(HostWindow()), L"Größe");
  EXPECT_EQ(m_window->GetTitle(), "Größe");

  m_host.SetWindowTitle.Answer(1);
  const char* hostsTitle = "The host's";
  int hostsResult = 0;
  m_host.GetWindowTitle = [&](const char*, const char** outTitle) {
    *outTitle = hostsTitle;
    return hostsResult;
  };
  ASSERT_TRUE(Load(kDashboard));
  m_window->SetTitle("Ignored");
  EXPECT_EQ(m_window->GetTitle(), "");

  ASSERT_TRUE(Load(kPanel));
  m_window->SetTitle("New");
  EXPECT_THAT(m_host.SetWindowTitle.calls, ElementsAre("com.example.panel, New"));
  EXPECT_EQ(test::LabelOfPalette(HostWindow()), L"");
  EXPECT_EQ(m_window->GetTitle(), "The host's");
  hostsResult = 1;
  EXPECT_EQ(m_window->GetTitle(), "");
  hostsResult = 0;
  hostsTitle = nullptr;
  EXPECT_EQ(m_window->GetTitle(), "");
}

TEST_F(HostedWindowTest, PalettesAndDashboardsFollowTheHostsEvents) {
  for (const VantrellWindowType type : {kPanel, kDashboard}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(Load(type));
    m_visibility.clear();
    ZELHostSetVisible(HostWindow(), true);
    EXPECT_THAT(m_visibility, IsEmpty()) << "no content yet";

    InitContent();
    ZELHostSetVisible(HostWindow(), false);
    EXPECT_FALSE(GetWindowLongW(Content(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(m_window->IsVisible());
    ZELHostSetVisible(HostWindow(), true);
    EXPECT_TRUE(IsWindowVisible(Content()));
    EXPECT_TRUE(m_window->IsVisible());
    EXPECT_EQ(ZELHostRaiseEvent(HostWindow(), kZELEventVisibilityChanged), 1) << "an empty dictionary";
    EXPECT_THAT(m_visibility, ElementsAre(false, true));

    m_engine.Take();
    for (const ZELCode event : kZELWorkspaceEvents) EXPECT_EQ(ZELHostRaiseEvent(m_mainWindow, event), 0);
    EXPECT_THAT(m_engine.Take(), Contains(WindowMessage{3025}).Times(type == kPanel ? 4 : 0));
  }
  EXPECT_THAT(m_log.Lines(), Contains("WARN Handle ZELHostEvent_WidgetEffectiveVisibilityChanged error").Times(2))
      << "the palette's, without content and without a value";
}

TEST_F(HostedWindowTest, HandlersStayInstalledAtTerminateAndNeverReachALaterWindow) {
  LendPlainWindow();
  for (const VantrellWindowType type : {kPanel, kDashboard}) {
    ASSERT_TRUE(Open(type));
    g_isTerminating = true;
    Unload();
    g_isTerminating = false;
  }
  EXPECT_EQ(ZELHostCountHandlers(m_plainWindow, kZELEventVisibilityChanged), 2);
  EXPECT_EQ(ZELHostCountHandlers(m_mainWindow, kWorkspaceEvent), 2);
  EXPECT_EQ(ZELHostRaiseEvent(m_plainWindow, kZELEventVisibilityChanged), -9874);
  EXPECT_EQ(ZELHostRaiseEvent(m_mainWindow, kWorkspaceEvent), -9874);

  ASSERT_TRUE(Open(kPanel));
  ZELHostRaiseEvent(m_mainWindow, kWorkspaceEvent);
  EXPECT_THAT(m_engine.Take(), Contains(WindowMessage{3025}).Times(1));
}

TEST_F(HostedWindowTest, AHiddenPaletteTakesTheManifestsSizeWithinItsLimits) {
  m_scaleFactor = 1.5f;
  ZELHostSetPaletteLimits(HostWindow(), {351, 10}, {1000, 181});
  ASSERT_TRUE(Load(kPanel));
  EXPECT_EQ(m_window->GetBounds(), (Bounds{30, 30, 351, 181}));
  InitContent();
  m_window->Activate();
  EXPECT_EQ(GetFocus(), Content());
  EXPECT_EQ(ClientSizeText(Content()), "526x271");
  EXPECT_TRUE(m_window->IsVisible());
}

TEST_F(HostedWindowTest, AVisiblePaletteKeepsItsSizeUntilThePageAsksForAnother) {
  const HWND docked = ZELHostCreatePalette(m_mainWindow, 5, 5, 80, 60);
  m_host.panels.Lend(kId, docked);
  ZELHostSetVisible(docked, true);
  ASSERT_TRUE(Open(kPanel));
  EXPECT_EQ(m_window->GetBounds(), (Bounds{0, 0, 80, 60})) << "only a floating dock has an origin";
  EXPECT_EQ(ClientSizeText(Content()), "80x60");

  m_window->ResizeContent({90, 70});
  EXPECT_EQ(ClientSizeText(docked), "90x70");
  ResizePalette({120, 110});
  EXPECT_EQ(ClientSizeText(Content()), "120x110");
  for (const LPARAM size : {MAKELPARAM(0, 50), MAKELPARAM(50, -1)}) SendMessageW(docked, WM_SIZE, 0, size);
  EXPECT_EQ(ClientSizeText(Content()), "120x110");
}

TEST_F(HostedWindowTest, OnlyTheWelcomeScreenKeepsASizeThatItGotBeforeItsContent) {
  for (const bool isWelcomeScreen : {false, true}) {
    ASSERT_TRUE(Load(kPanel));
    ZELHostSetWorkspace(m_mainWindow, isWelcomeScreen ? HostWindow() : HWND(m_plainWindow));
    ResizePalette({500, 400});
    InitContent();
    EXPECT_EQ(ClientSizeText(Content()), isWelcomeScreen ? "500x400" : "300x200");
    m_window->ResizeContent({250, 240});
    EXPECT_EQ(ClientSizeText(Content()), "250x240");
  }
}

TEST_F(HostedWindowTest, APaletteAnswersARequestToPrintWithAPictureOfItsContent) {
  ASSERT_TRUE(Open(kPanel));
  // Stands for the browser. It paints on the request that PrintWindow sends, not on the one that the test sends.
  WindowMessageHandler painter([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_PRINT) PatBlt(reinterpret_cast<HDC>(wParam), 0, 0, 1000, 1000, WHITENESS);
    return result;
  });
  painter.Attach(Content(), "painter");

  const Owned<HBITMAP, DeleteObject> bitmap(CreateBitmap(400, 400, 1, 32, nullptr));
  const Owned<HDC, DeleteDC> target(CreateCompatibleDC(nullptr));
  SelectObject(target.get(), bitmap.get());
  SendMessageW(Content(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.get()), PRF_CLIENT);
  EXPECT_EQ(GetPixel(target.get(), 299, 199), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(target.get(), 300, 200), RGB(0, 0, 0));
}

TEST_F(HostedWindowTest, AHiddenEmbeddingWindowIsMovedToTheGeometryAndAskedToActivate) {
  LendPlainWindow();
  m_scaleFactor = 2;
  ASSERT_TRUE(Open(kEmbedded));
  EXPECT_EQ(m_window->GetBounds(), kGeometry);
  EXPECT_EQ(ClientSizeText(Content()), "300x200");
  EXPECT_EQ(GetWindowLongW(Content(), GWL_STYLE) & (WS_CHILD | WS_POPUP), DWORD{WS_CHILD});
  EXPECT_TRUE(IsWindowVisible(Content()));
  EXPECT_THAT(m_plainWindow.Take(),
              Contains(WindowMessage{RegisterWindowMessageW(L"com.corlo.vantrell.html.request-activate")}));
}

TEST_F(HostedWindowTest, EmbeddedContentFirstTakesAVisibleWindowsBoundsThenItsClientAreaAndNeverThePagesWish) {
  LendPlainWindow();
  ShowWindow(m_plainWindow, SW_SHOW);
  ASSERT_TRUE(Open(kEmbedded));
  EXPECT_EQ(ClientSizeText(Content()), "400x300");
  MoveWindow(m_plainWindow, 0, 0, 202, 102, TRUE);
  EXPECT_EQ(ClientSizeText(Content()), "200x100");
  m_window->ResizeContent({50, 50});
  EXPECT_EQ(ClientSizeText(Content()), "200x100");
}

TEST_F(HostedWindowTest, ADashboardFillsTheHostsWindowWheneverTheHostSaysSo) {
  LendPlainWindow();
  ASSERT_TRUE(Open(kDashboard));
  EXPECT_EQ(m_window->GetBounds(), (Bounds{10, 20, 400, 300}));
  EXPECT_EQ(ClientSizeText(Content()), "398x298");
  EXPECT_TRUE(IsWindowVisible(Content()));

  MoveWindow(m_plainWindow, 0, 0, 202, 102, TRUE);
  EXPECT_EQ(ClientSizeText(Content()), "398x298");
  EXPECT_EQ(ZELHostRaiseEvent(m_plainWindow, kZELEventBoundsChanged), -9874);
  EXPECT_EQ(ClientSizeText(Content()), "200x100");
}

}  // namespace
}  // namespace tovi::services::ui::window
