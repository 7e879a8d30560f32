#include "support/host_windows.h"

#include <oleauto.h>

#include <utility>

#include "palette/palette_host.h"
#include "support/message_loop.h"

namespace test {

std::ostream& operator<<(std::ostream& out, const WindowMessage& message) {
  return out << '{' << message.number << ", " << message.wParam << ", " << message.lParam << '}';
}

RecordingWindow::RecordingWindow(DWORD style, RECT bounds, HWND parent) {
  const std::wstring className(std::begin(kClassName), std::end(kClassName) - 1);
  WNDCLASSW description = {};
  description.lpfnWndProc = Record;
  description.hInstance = GetModuleHandleW(nullptr);
  description.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  description.lpszClassName = className.c_str();
  RegisterClassW(&description);
  m_window = CreateWindowExW(0, className.c_str(), nullptr, style, bounds.left, bounds.top, bounds.right - bounds.left,
                             bounds.bottom - bounds.top, parent, nullptr, description.hInstance, nullptr);
  SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingWindow::~RecordingWindow() { DestroyWindow(m_window); }

std::vector<WindowMessage> RecordingWindow::Take() {
  PumpPending();
  return std::exchange(m_messages, {});
}

LRESULT CALLBACK RecordingWindow::Record(HWND window, UINT number, WPARAM wParam, LPARAM lParam) {
  if (auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    self->m_messages.push_back({number, wParam, lParam});
    if (self->onMessage) self->onMessage({number, wParam, lParam});
  }
  return DefWindowProcW(window, number, wParam, lParam);
}

PanelWindows::~PanelWindows() {
  for (const auto& [extensionId, palette] : m_palettes) ZELHostDestroyPalette(palette);
}

HWND PanelWindows::Of(const std::string& extensionId) {
  if (const auto lent = m_lent.find(extensionId); lent != m_lent.end()) return lent->second;
  HWND& palette = m_palettes[extensionId];
  const int corner = 30 * m_palettes.size();
  if (!palette) palette = ZELHostCreatePalette(nullptr, corner, corner, 200, 150);
  return palette;
}

int PanelWindows::GetPanel(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks) {
  *outView = Of(extensionId);
  outCallbacks->Close = Close;
  return VantrellErrorCode_success;
}

void PanelWindows::Close(const char* extensionId) {
  s_current->closed.push_back(extensionId);
  if (const auto palette = s_current->m_palettes.extract(extensionId)) ZELHostDestroyPalette(palette.mapped());
}

std::string ClientSizeText(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  return std::to_string(client.right) + 'x' + std::to_string(client.bottom);
}

std::wstring TextOfWindow(HWND window) {
  std::wstring text(GetWindowTextLengthW(window), L'\0');
  text.resize(GetWindowTextW(window, text.data(), text.size() + 1));
  return text;
}

std::wstring LabelOfPalette(HWND palette, int index) {
  wchar_t* copy = nullptr;
  if (ZELPaletteCopyLabel(palette, index, &copy) != 0) return L"(no palette)";
  const std::wstring label = copy;
  SysFreeString(copy);
  return label;
}

}  // namespace test
