#include "core/host/conversions.h"

#include <climits>
#include <cstdlib>
#include <cwchar>

#include "foundation/base/win32.h"

namespace tovi {

std::string WideToUtf8(const wchar_t* text, int length) {
  if (!text) return "";
  length = length < 0 ? std::wcslen(text) : wcsnlen(text, length);
  std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), bytes.size(), nullptr, nullptr);
  return bytes;
}

std::wstring Utf8ToWide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1, wide.data(), wide.size());
  wide.resize(size > 0 ? size - 1 : 0);
  return wide;
}

std::string WideToMultiByte(std::wstring_view text) {
  std::string bytes;
  for (const wchar_t unit : text.substr(0, text.find(L'\0'))) {
    char character[MB_LEN_MAX];
    const int size = std::wctomb(character, unit);
    bytes += size > 0 ? std::string_view(character, size) : "?";
  }
  return bytes;
}

}  // namespace tovi
