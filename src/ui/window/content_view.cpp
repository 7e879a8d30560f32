#include "ui/window/content_view.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_map>
#include <utility>

#include "core/events/event_manager.h"
#include "core/host/request_limits.h"
#include "ui/window/palette_window.h"
#include "ui/window/window_messages.h"

namespace tovi::services::ui::window {
namespace {

constexpr char kContentProcName[] = "VantrellHtmlContentProcName";

// Sets of window types, which are bits.
constexpr int kPanelOrEmbedded = VantrellWindowType_Panel | VantrellWindowType_Embedded;
constexpr int kHosted = kPanelOrEmbedded | VantrellWindowType_Dashboard;
constexpr int kDialog = VantrellWindowType_ModalDialog | VantrellWindowType_Modeless;

// The views by window, for the class's own procedure. A subclass would cost every message a look-up of a window
// property, which is a trip to the window server.
std::unordered_map<HWND, ContentView*>& Views() {
  static std::unordered_map<HWND, ContentView*> s_views;
  return s_views;
}

// The views whose engine has yet to answer a probe, by probe.
std::map<ULONG_PTR, ContentView*>& Probed() {
  static std::map<ULONG_PTR, ContentView*> s_views;
  return s_views;
}

// The library's own text that is on its way to a view, the only WM_COPYDATA that a view relays. Another sender's, also
// one that arrives while the library's is relayed, would speak for the library to the page.
const COPYDATASTRUCT* g_ownText = nullptr;

}  // namespace

LRESULT CALLBACK ContentView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto view = Views().find(window);
  if (view == Views().end()) return HiddenWindowDefault(window, message, wParam, lParam);
  ContentView& self = *view->second;
  if (message == WM_CLOSE || self.m_destruction->IsForged(message)) return 0;
  // The view may be gone when its call returns.
  if (message == WM_NCDESTROY) Views().erase(view);

  LRESULT result = 0;
  GuardedInPool(kContentProcName, [&] { result = self.ContentViewHwndProc(window, message, wParam, lParam); });
  return result;
}

ContentView::ContentView(IContentViewOwner& owner, INativeWindow& nativeWindow, VantrellWindowType windowType)
    : m_owner(owner), m_nativeWindow(nativeWindow), m_windowType(windowType) {}

ContentView::~ContentView() {
  Probed().erase(m_probe);
  Detach();
  const HWND window = GetHwnd();
  if (const DWORD error = m_window.Destroy().destroyWindow) {
    VCLog::Warn("HtmlExtension::PrepareUnload: failed to destroy content view window, handle %d, errno %d!",
                HandleToLong(window), error);
  }
}

bool ContentView::InitContentHwnd(const std::string& engineId, Size size, float scaleFactor) {
  const Size pixels = ScaleTruncated(m_windowType & kHosted ? m_nativeWindow.GetBounds().GetSize() : size, scaleFactor);
  const bool created = m_window.Create({.className = VCString::FromUTF8(engineId)->UTF16(),
                                        .procedure = WindowProc,
                                        .classStyle = CS_HREDRAW | CS_VREDRAW,
                                        .style = WS_POPUP | WS_CLIPCHILDREN,
                                        .width = pixels.width,
                                        .height = pixels.height,
                                        .parent = nullptr});
  if (!created) {
    VCLog::Error("Error creating html content view");
    return false;
  }
  VCLog::Info("HtmlExtension::InitContentHwnd: m_contentView is %d", HandleToLong(GetHwnd()));

  m_destruction.emplace(GetHwnd());
  Views()[GetHwnd()] = this;
  m_nativeWindow.ExpectContentWindow(GetHwnd());
  return true;
}

void ContentView::Detach() {
  if (const auto view = Views().find(GetHwnd()); view != Views().end() && view->second == this) Views().erase(view);
}

void ContentView::PostCloseRequest(HWND view, int closingReason) {
  PostRequest(view, kCloseRequestMessage, [view, closingReason] {
    if (const auto found = Views().find(view); found != Views().end())
      found->second->m_owner.OnCloseRequest(closingReason);
  });
}

void ContentView::SendVisibilityChange(HWND view, bool visible) {
  SendRequest(view, kVisibilityChangedMessage, [view, visible] {
    if (const auto found = Views().find(view); found != Views().end())
      found->second->m_owner.DispatchWindowVisibilityChanged(visible);
  });
}

void ContentView::SendText(HWND view, const COPYDATASTRUCT& text) {
  const COPYDATASTRUCT* outer = std::exchange(g_ownText, &text);
  const Finally restore([&] { g_ownText = outer; });
  SendMessageW(view, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&text));
}

void ContentView::MakeChild() {
  SetWindowLongW(GetHwnd(), GWL_STYLE, (GetWindowLongW(GetHwnd(), GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
}

// Any call out of here may end with the panel unloaded and this object gone, so only arguments are used after one.
LRESULT ContentView::ContentViewHwndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCloseRequestMessage || message == kVisibilityChangedMessage) {
    if (std::optional<Request> request = TakeRequest(window, message, lParam)) (*request)();
  } else if (const HWND engine = m_owner.FindEngineMessageHwnd()) {
    if (const std::optional<LRESULT> result = RelayToEngine(engine, message, wParam, lParam)) return *result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> ContentView::RelayToEngine(HWND engine, UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr std::optional<LRESULT> kDefault;
  const auto post = [&](UINT number) { PostMessageW(engine, number, wParam, lParam); };

  switch (message) {
    case WM_DESTROY:
      post(message);
      VCLog::Info("HtmlExtension::ContentViewHwndProc: post WM_DESTROY to engine...");
      return kDefault;
    case WM_SIZE:
      post(message);
      return m_windowType & kPanelOrEmbedded ? 0 : kDefault;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_ACTIVE) {
        if (!(m_windowType & kPanelOrEmbedded)) return 0;
        post(message);
      } else if (LOWORD(wParam) == WA_CLICKACTIVE) {
        m_nativeWindow.Activate();
        post(WM_SETFOCUS);
      }
      return kDefault;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      PostMessageW(engine, kEngineFocusThreadMessage, GetCurrentThreadId(), 0);
      post(message);
      return 0;
    case WM_SHOWWINDOW:
      if (m_windowType & kHosted) post(message);
      return kDefault;
    case WM_COPYDATA:
      if (reinterpret_cast<const COPYDATASTRUCT*>(lParam) == g_ownText) RelayText(engine, wParam, lParam);
      return kDefault;
    case WM_MOUSEWHEEL:
      post(message);
      return 0;
    case WM_EXITSIZEMOVE:
      if (m_windowType & kDialog) post(kEngineLayoutChangedMessage);
      return kDefault;
    case kPointerActivateMessage:
      return MA_NOACTIVATE;
    case WM_PRINTCLIENT:
      if (auto* palette = dynamic_cast<HtmlPanelNativeWindow*>(&m_nativeWindow))
        palette->DrawSnapshot(reinterpret_cast<HDC>(wParam));
      return kDefault;
    case kWorkspaceEventMessage:
      if (m_windowType == VantrellWindowType_Panel) post(kEngineLayoutChangedMessage);
      return 0;
    default:
      post(message);
      return kDefault;
  }
}

void ContentView::RelayText(HWND engine, WPARAM wParam, LPARAM lParam) {
  if (m_probe) return;
  // The texts of one event share the panel's budget, and the last of them has only what is left of it.
  using Clock = std::chrono::steady_clock;
  constexpr Clock::duration kBudget = std::chrono::milliseconds(limits::kEventTextsMsPerPanel);
  const uint64_t delivery = event::CurrentDelivery();
  if (delivery != m_delivery) {
    m_delivery = delivery;
    m_deliveryTime = {};
  }
  // Past the budget, the rest of the event's texts are dropped, also when the engine has answered its probe meanwhile.
  if (delivery && m_deliveryTime >= kBudget) return;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(kBudget - m_deliveryTime).count();
  const UINT timeoutMs =
      delivery ? std::clamp<UINT>(left, 1, limits::kEngineTextTimeoutMs) : limits::kEngineTextTimeoutMs;
  const Clock::time_point start = delivery ? Clock::now() : Clock::time_point();
  // While it waits, the thread serves what other threads send it, which may unload the panel and end this view.
  const HWND view = GetHwnd();
  const bool taken = SendMessageTimeoutW(engine, WM_COPYDATA, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, nullptr);
  if (const auto found = Views().find(view); found == Views().end() || found->second != this) return;
  if (delivery) m_deliveryTime += Clock::now() - start;
  if (taken && m_deliveryTime < kBudget) return;

  static ULONG_PTR s_lastProbe = 0;
  m_probe = ++s_lastProbe;
  Probed()[m_probe] = this;
  if (!taken && timeoutMs == limits::kEngineTextTimeoutMs) {
    VCLog::Warn(
        "HtmlExtension::ContentViewHwndProc: engine window %d took no text within %d ms, and gets none until it "
        "takes messages again",
        HandleToLong(engine), limits::kEngineTextTimeoutMs);
  } else {
    VCLog::Warn(
        "HtmlExtension::ContentViewHwndProc: engine window %d took the texts of one event for %d ms, as long as one "
        "event may cost a panel, and gets none until it takes messages again",
        HandleToLong(engine), limits::kEventTextsMsPerPanel);
  }
  // An engine that has gone answers nothing, and is skipped for the little time that its panel has left.
  SendMessageCallbackW(engine, WM_NULL, 0, 0, OnProbeAnswered, m_probe);
}

// Called by the system on the UI thread, when it takes its messages after the engine has taken the probe.
void CALLBACK ContentView::OnProbeAnswered(HWND engine, UINT, ULONG_PTR probe, LRESULT) {
  const auto found = Probed().find(probe);
  if (found == Probed().end()) return;
  found->second->m_probe = 0;
  Probed().erase(found);
  Guarded("ContentView::OnProbeAnswered", [&] {
    VCLog::Info("HtmlExtension::ContentViewHwndProc: engine window %d took its probe, and gets texts again",
                HandleToLong(engine));
  });
}

}  // namespace tovi::services::ui::window
