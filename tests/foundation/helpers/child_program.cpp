// The child of the process tests. Its first argument says what it does.
#include <windows.h>

#include <cstdlib>
#include <string_view>

namespace {

// As UTF-16, with its zero.
void Print(std::wstring_view text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), (text.size() + 1) * sizeof(wchar_t), &written, nullptr);
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  const std::wstring_view action = arguments[1];
  if (action == L"exit") return _wtoi(arguments[2]);
  if (action == L"sleep") Sleep(INFINITE);
  if (action == L"wait") return WaitForSingleObject(OpenEventW(SYNCHRONIZE, FALSE, arguments[2]), INFINITE);
  if (action == L"echo") {
    for (int i = 2; i < count; ++i) Print(arguments[i]);
  }
  if (action == L"report") {
    wchar_t text[MAX_PATH] = {};
    DWORD read = 0;
    ReadFile(GetStdHandle(STD_INPUT_HANDLE), text, sizeof(text), &read, nullptr);
    Print(text);
    Print({text, GetEnvironmentVariableW(arguments[2], text, MAX_PATH)});
    Print({text, GetCurrentDirectoryW(MAX_PATH, text)});
  }
  return 0;
}
