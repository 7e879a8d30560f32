#include "main_window.h"

#include <algorithm>
#include <string>

#include "utf.h"

namespace sample {
namespace {

constexpr wchar_t kClassName[] = L"VantrellSampleWindow";
// The Extensions menu's commands are numbered from here, in the order of the library's menu.
constexpr UINT kFirstExtension = 1000;
constexpr size_t kLinesShown = 14;
constexpr int kListLeft = 480;

struct HostCommand {
  UINT command;
  const wchar_t* label;
  const Request& request;
};
constexpr HostCommand kHostCommands[] = {
    {1, L"&Greet the extensions", kGreet},
    {2, L"Let the panel &evaluate a script", kEvaluate},
    {3, L"&Sign the panel in", kSignIn},
};
constexpr UINT kExit = 4;

}  // namespace

MainWindow::MainWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);

  const HMENU bar = CreateMenu();
  m_extensionsMenu = CreatePopupMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_extensionsMenu), L"&Extensions");
  const HMENU hostMenu = CreatePopupMenu();
  for (const HostCommand& each : kHostCommands) AppendMenuW(hostMenu, MF_STRING, each.command, each.label);
  AppendMenuW(hostMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(hostMenu, MF_STRING, kExit, L"E&xit");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(hostMenu), L"&Host");

  m_window = CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                             1000, 700, nullptr, bar, windowClass.hInstance, nullptr);
  SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  FillExtensionsMenu();
}

MainWindow::~MainWindow() {
  SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
  DestroyWindow(m_window);
}

void MainWindow::Follow(SampleHost& host) {
  m_host = &host;
  host.onMenuChanged = [this] { FillExtensionsMenu(); };
  host.onHeard = [this](const HeardEvent&) { InvalidateRect(m_window, nullptr, TRUE); };
  FillExtensionsMenu();
}

void MainWindow::FillExtensionsMenu() {
  while (GetMenuItemCount(m_extensionsMenu) > 0) DeleteMenu(m_extensionsMenu, 0, MF_BYPOSITION);
  const std::vector<MenuEntry> none;
  const std::vector<MenuEntry>& entries = m_host ? m_host->Menu() : none;
  for (UINT index = 0; index < entries.size(); ++index) {
    if (entries[index].extensionId.empty())
      AppendMenuW(m_extensionsMenu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuW(m_extensionsMenu, MF_STRING, kFirstExtension + index, script::Widen(entries[index].name).c_str());
  }
  if (entries.empty()) AppendMenuW(m_extensionsMenu, MF_STRING | MF_GRAYED, 0, L"(none installed)");
  DrawMenuBar(m_window);
}

void MainWindow::OnCommand(UINT command) {
  if (command == kExit) PostMessageW(m_window, WM_CLOSE, 0, 0);
  for (const HostCommand& each : kHostCommands)
    if (command == each.command) SampleHost::Send(each.request);
  if (m_host && command >= kFirstExtension && command - kFirstExtension < m_host->Menu().size()) {
    // A copy, since loading may bring a new menu.
    const std::string extensionId = m_host->Menu()[command - kFirstExtension].extensionId;
    if (const int result = VantrellLoadExtension(extensionId.c_str())) {
      std::wstring text = L"Loading " + script::Widen(extensionId) + L" answered " + std::to_wstring(result);
      if (result == VantrellErrorCode_invalidSignature)
        text += L": its files are not those that were signed. Sign it with tools/sign-extension.";
      MessageBoxW(m_window, text.c_str(), kTitle, MB_ICONWARNING);
    }
  }
}

// Panels are docked on the left; the right lists the newest events that the host has heard.
void MainWindow::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(m_window, &paint);
  RECT area;
  GetClientRect(m_window, &area);
  area.left = kListLeft;
  area.top = 12;
  area.right -= 12;
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));

  std::wstring text = L"Open an extension from the Extensions menu, then send requests from the Host menu.\n\n";
  if (m_host) {
    const std::vector<HeardEvent>& heard = m_host->Heard();
    for (size_t i = heard.size() - std::min(heard.size(), kLinesShown); i < heard.size(); ++i) {
      const std::string from = heard[i].extensionId.empty() ? "" : " from " + heard[i].extensionId;
      text += script::Widen("Heard " + heard[i].type + from + ":\n    " + heard[i].data) + L"\n";
    }
  }
  DrawTextW(dc, text.c_str(), -1, &area, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
  EndPaint(m_window, &paint);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  try {
    switch (message) {
      case WM_COMMAND:
        self->OnCommand(LOWORD(wParam));
        return 0;
      case WM_PAINT:
        self->Paint();
        return 0;
      case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
  } catch (const std::exception&) {
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sample
