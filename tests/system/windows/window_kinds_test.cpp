// The six kinds of window, each around a page in a real engine process.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "palette/palette_host.h"
#include "system/html/panel_fixture.h"

namespace test {
namespace {

using testing::UnorderedElementsAreArray;

// An extension's id is the name of its kind, but for a second modal dialog.
using Kinds = std::vector<std::string>;
const Kinds kModals = {"ModalDialog", "ModalDialog2"};
const Kinds kDialogs = {"Modeless", "Custom", "ModalDialog", "ModalDialog2"};
const Kinds kHosted = {"Panel", "Embedded", "Dashboard"};
const Kinds kAllKinds = {"Panel", "Embedded", "Dashboard", "Modeless", "Custom", "ModalDialog", "ModalDialog2"};

std::string TypeOf(const std::string& kind) { return std::ranges::count(kModals, kind) ? "ModalDialog" : kind; }

HWND WindowAround(const Page& page) { return GetAncestor(page.ContentView(), GA_PARENT); }

RECT RectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

class WindowKinds : public PanelFixture {
 protected:
  WindowKinds() {
    for (const std::string& kind : kAllKinds) {
      host.Install(PageManifest(kind, "print('" + kind + "')")
                       .Type(TypeOf(kind))
                       .Menu("Größe")
                       .Size(320, 240)
                       .Geometry("MinSize", "200", "100")
                       .Geometry("MaxSize", "500", "300"));
    }
    host.GetAppMainWindow = [this](void** outWindow) {
      *outWindow = m_mainWindow;
      return 0;
    };
    host.panels.Lend("Embedded", m_embeddingWindow);
    ZELHostSetWorkspace(m_mainWindow, nullptr);
  }

  // While the windows and members that the callbacks use are still there.
  ~WindowKinds() override { VantrellTerminate(); }

  // The engines start side by side.
  static std::map<std::string, Page> Open(const Kinds& kinds) {
    for (const std::string& kind : kinds) EXPECT_EQ(VantrellLoadExtension(kind.c_str()), 0) << kind;
    std::map<std::string, Page> pages;
    for (const std::string& kind : kinds) pages.emplace(kind, Page::Await(kind));
    return pages;
  }

  bool HostTakesInput() const { return IsWindowEnabled(m_mainWindow) && ZELHostIsUIActive(); }

  RecordingWindow m_mainWindow{WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 1280, 800}};
  RecordingWindow m_embeddingWindow{WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, {}, m_mainWindow};
  std::vector<int> m_savedGeometry;
};

TEST_F(WindowKinds, EachOpensSizesAndTakesItsTitle) {
  const auto label = [](HWND palette) { return LabelOfPalette(palette); };
  const struct {
    std::string kind, size, sizeAfterRequest;
    std::function<std::wstring(HWND)> shownTitle;
  } cases[] = {
      {"Panel", "320x240", "400x350", label},
      {"Embedded", "320x240", "320x240", TextOfWindow},
      {"Dashboard", "200x150", "200x150", nullptr},
      {"Modeless", "320x240", "400x300", TextOfWindow},
      {"Custom", "320x240", "400x300", TextOfWindow},
      {"ModalDialog", "320x240", "400x300", TextOfWindow},
      {"ModalDialog2", "320x240", "400x300", TextOfWindow},
  };
  Start();
  std::map<std::string, Page> pages = Open(kAllKinds);

  for (const auto& [kind, size, sizeAfterRequest, shownTitle] : cases) {
    SCOPED_TRACE(kind);
    Page& page = pages.at(kind);
    const HWND window = WindowAround(page);
    if (std::ranges::count(kHosted, kind))
      EXPECT_EQ(window, host.panels.Of(kind));
    else
      EXPECT_EQ(GetWindow(window, GW_OWNER), m_mainWindow);
    EXPECT_TRUE(IsWindowVisible(page.ContentView()));
    EXPECT_EQ(page.Run("vantrell.invokeSync('isWindowVisible')"), "true");
    EXPECT_EQ(ClientSizeText(window), size);
    EXPECT_EQ(ClientSizeText(page.ContentView()), size);
    EXPECT_EQ(page.Run("vantrell.invokeSync('getWindowTitle')"), shownTitle ? "Größe" : "");

    page.Run("engine.call('RpcResizeContent', 400, 350); vantrell.invokeSync('setWindowTitle', '寸法')");
    PumpPending();
    EXPECT_EQ(ClientSizeText(window), sizeAfterRequest);
    EXPECT_EQ(ClientSizeText(page.ContentView()), sizeAfterRequest);
    if (shownTitle) {
      EXPECT_EQ(shownTitle(window), L"寸法");
    }
  }
}

struct Closing {
  const char* name;
  Kinds kinds;
  void (*close)(const std::string& id, Page& page);
  int reason;
};

void PrintTo(const Closing& closing, std::ostream* out) { *out << closing.name; }

class ClosingWindowKinds : public WindowKinds, public testing::WithParamInterface<Closing> {};

// Two modal dialogs are among the kinds that each closing closes, and the host takes input again only when the last
// of them has closed.
TEST_P(ClosingWindowKinds, EndsTheWindowAndTheEngineAndGivesTheHostItsOwnBack) {
  const Closing& closing = GetParam();
  Start();
  std::map<std::string, Page> pages = Open(closing.kinds);
  EXPECT_FALSE(HostTakesInput()) << "the modal dialogs are up";

  std::vector<std::string> unloads;
  size_t modalsUp = std::ranges::count_if(closing.kinds, [](auto& kind) { return std::ranges::count(kModals, kind); });
  for (auto& [kind, page] : pages) {
    SCOPED_TRACE(kind);
    const HWND window = WindowAround(page);
    closing.close(kind, page);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(page.ContentView()) && page.HasEnded(); }));
    EXPECT_EQ(IsWindow(window), window == m_embeddingWindow);
    unloads.push_back(kind + ' ' + std::to_string(closing.reason));
    modalsUp -= std::ranges::count(kModals, kind);
    PumpPending();
    EXPECT_EQ(HostTakesInput(), modalsUp == 0);
  }
  EXPECT_EQ(WaitForUnloads(unloads.size()), unloads);
  EXPECT_TRUE(HostTakesInput());
  EXPECT_THAT(host.panels.closed, UnorderedElementsAreArray(closing.kinds == kAllKinds ? kHosted : Kinds{}));
}

const Closing kClosings[] = {
    {"TheHostUnloads", kAllKinds, [](auto& id, Page&) { EXPECT_EQ(VantrellUnloadExtension(id.c_str()), 0); }, 0},
    {"EscapeInTheContent", kModals,
     [](auto&, Page& page) { PostMessageW(page.ContentView(), WM_KEYDOWN, VK_ESCAPE, 0); }, 0},
    {"EscapeInTheFrame", kDialogs,
     [](auto&, Page& page) { PostMessageW(WindowAround(page), WM_KEYDOWN, VK_ESCAPE, 0); }, 1},
    {"TheCloseButton", kDialogs,
     [](auto&, Page& page) { PostMessageW(WindowAround(page), WM_SYSCOMMAND, SC_CLOSE, 0); }, 1},
    {"ThePageAsks", kAllKinds, [](auto&, Page& page) { page.Start("vantrell.invokeSync('closeExtension')"); }, 2},
    {"TheEngineDies", kAllKinds, [](auto&, Page& page) { page.Kill(); }, 3},
};

INSTANTIATE_TEST_SUITE_P(When, ClosingWindowKinds, testing::ValuesIn(kClosings), testing::PrintToStringParamName());

TEST_F(WindowKinds, TerminateClosesEveryKindAndLaterPaletteEventsAreHarmless) {
  Start();
  std::map<std::string, Page> pages = Open(kAllKinds);
  ASSERT_EQ(VantrellTerminate(), 0);

  for (const auto& [kind, page] : pages) {
    EXPECT_FALSE(IsWindow(page.ContentView())) << kind;
    EXPECT_TRUE(PumpUntil([&] { return page.HasEnded(); })) << kind;
  }
  EXPECT_EQ(FindWindowW(L"VANTRELL_UI_NATIVE_WINDOW_CLASS_NAME", nullptr), nullptr);
  EXPECT_THAT(host.panels.closed, UnorderedElementsAreArray(kHosted));
  EXPECT_TRUE(HostTakesInput());
  EXPECT_EQ(ZELHostCountHandlers(m_mainWindow, kZELWorkspaceEvents[0]), 2);
  EXPECT_EQ(ZELHostRaiseEvent(m_mainWindow, kZELWorkspaceEvents[0]), kZELEventNotHandled);
}

TEST_F(WindowKinds, AHostThatKeepsClosedDialogsLoadedCanShowThemAgain) {
  host.data.unloadOnClose = 0;
  Start();
  Page page = Page::Open("ModalDialog");

  SendMessageW(WindowAround(page), WM_CLOSE, 0, 0);
  EXPECT_EQ(page.Run("vantrell.invokeSync('isWindowVisible')"), "false");
  EXPECT_TRUE(HostTakesInput());

  EXPECT_EQ(VantrellLoadExtension("ModalDialog"), 0);
  EXPECT_EQ(page.Run("vantrell.invokeSync('isWindowVisible')"), "true");
  EXPECT_FALSE(HostTakesInput());
}

TEST_F(WindowKinds, ADialogOpensCentredOrWhereTheHostSaysAndReportsWhereItWas) {
  host.data.scaleFactor = 1.5f;
  host.SaveWindowGeometry = [this](const char*, const VantrellWindowGeometryEx* at) {
    m_savedGeometry = {at->x, at->y, at->width, at->height};
    return 0;
  };
  Start();

  const Page centred = Page::Open("Modeless");
  EXPECT_EQ(ClientSizeText(centred.ContentView()), "480x360");
  EXPECT_EQ(RectOf(WindowAround(centred)).left, (GetSystemMetrics(SM_CXSCREEN) - 480) / 2);
  EXPECT_EQ(RectOf(WindowAround(centred)).top, (GetSystemMetrics(SM_CYSCREEN) - 360) / 2);

  const VantrellGeometry geometry = {70, 90, 240, 120};
  const VantrellLoadOptions options = {&geometry};
  ASSERT_EQ(VantrellLoadExtensionEx("ModalDialog", &options), 0);
  const Page placed = Page::Await("ModalDialog");
  EXPECT_EQ(ClientSizeText(placed.ContentView()), "360x180");
  EXPECT_EQ(VantrellUnloadExtension("ModalDialog"), 0);
  EXPECT_THAT(m_savedGeometry, ElementsAre(70, 90, 240, 120));
}

TEST_F(WindowKinds, APageHearsWhatTheHostDoesToItsPalette) {
  Start();
  Page page = Page::Open("Panel");
  page.Run(
      "vantrell.addEventListener('com.corlo.tovi.events.WindowVisibilityChanged', function (e) { note(e.data); })");

  const HWND palette = host.panels.Of("Panel");
  ZELHostSetVisible(palette, false);
  ZELHostSetVisible(palette, true);
  EXPECT_THAT(page.WaitForNotes(2), ElementsAre("false", "true"));

  const ZELSize size = {260, 180};
  ZELPaletteChangePreferredSizes(palette, &size);
  ZELHostRaiseEvent(m_mainWindow, kZELWorkspaceEvents[0]);
  const std::vector<WindowMessage> heard = page.TakeMessages();
  EXPECT_THAT(heard, Contains(WindowMessage{WM_SIZE, SIZE_RESTORED, MAKELPARAM(260, 180)}));
  EXPECT_THAT(heard, Contains(WindowMessage{3025}));
}

}  // namespace
}  // namespace test
