// A stand-in for the HTML engine. It lays out no HTML: it runs the page's scripts in JScript, connects them to the
// library, and draws the page's title and the lines that it prints into the content view.

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <iterator>
#include <thread>

#include "call_clock.h"
#include "canvas.h"
#include "page.h"
#include "platform/html_engine.h"
#include "utf.h"

namespace engine {
namespace {

// The content view belongs to the host, which may paint over it without a word, so it is drawn again and again.
constexpr UINT kRedrawMilliseconds = 100;

Page* g_page;

// An engine whose pages keep it busy takes each text only after ENGINE_TEXT_DELAY_MS milliseconds, when that is set.
const DWORD g_textDelayMilliseconds = [] {
  wchar_t value[16] = {};
  return GetEnvironmentVariableW(L"ENGINE_TEXT_DELAY_MS", value, std::size(value)) ? wcstoul(value, nullptr, 10) : 0;
}();

// The page's thread may be anywhere, in a blocked call or an endless loop, so nothing is wound down.
[[noreturn]] void Exit(UINT code) {
  for (;;) TerminateProcess(GetCurrentProcess(), code);
}

COLORREF ColorFromArgb(unsigned long argb) { return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF); }

LRESULT CALLBACK MessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
  if (g_textDelayMilliseconds) Sleep(g_textDelayMilliseconds);
  NoteText();
  const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  const auto* text = static_cast<const char*>(data.lpData);
  if (text) g_page->Post("onNativeText", {std::string(text, strnlen(text, data.cbData))});
  return TRUE;
}

HWND CreateMessageWindow(const std::string& engineId) {
  const std::string className = kEngineMessageWindowClassPrefix + engineId;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = MessageWindowProc;
  windowClass.lpszClassName = className.c_str();
  RegisterClassA(&windowClass);
  return CreateWindowA(className.c_str(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

[[noreturn]] void RunPage(Page& page) {
  try {
    page.Run();
  } catch (const std::exception&) {
    Exit(1);
  }
}

[[noreturn]] void DrawUntilTheHostEnds(Canvas& canvas, DWORD hostProcessId) {
  const HANDLE host = OpenProcess(SYNCHRONIZE, FALSE, hostProcessId);
  while (WaitForSingleObject(host, kRedrawMilliseconds) == WAIT_TIMEOUT) canvas.Draw();
  Exit(0);
}

// Posted messages are about the content view, so they go to the page and never to the message window's procedure.
void PumpUntilToldToEnd(Page& page) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_DESTROY) {
    page.Post("onNativeMessage",
              {std::to_string(message.message), std::to_string(message.wParam), std::to_string(message.lParam)});
  }
}

int Main(const std::vector<std::string>& fields) {
  if (fields.size() != kFieldCount) return 2;

  Canvas canvas(FindWindowA(fields[kEngineId].c_str(), nullptr), ColorFromArgb(std::stoul(fields[kBackgroundColor])));
  Page page(fields, canvas);
  g_page = &page;
  if (!CreateMessageWindow(fields[kEngineId])) return 1;

  // The library gives up on a text that is not taken at once, so this thread does nothing but take messages.
  std::thread(RunPage, std::ref(page)).detach();
  std::thread(DrawUntilTheHostEnds, std::ref(canvas), std::stoul(fields[kLibraryProcessId])).detach();
  PumpUntilToldToEnd(page);
  Exit(0);
}

}  // namespace
}  // namespace engine

int wmain(int count, wchar_t** wide) {
  std::vector<std::string> fields;
  for (int i = 0; i < count; ++i) fields.push_back(script::Narrow(wide[i]));
  return engine::Main(fields);
}
