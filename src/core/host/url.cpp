#include "core/host/url.h"

#include <optional>
#include <string>

#include "foundation/io/path.h"
#include "foundation/system/win32_calls.h"

namespace tovi {
namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// This also keeps the URL from passing for one of the browser's options. A single letter is a drive, not a scheme.
bool HasScheme(std::string_view url) {
  const size_t end = url.find_first_not_of(std::string(kLetters) + "0123456789+-.");
  return end != url.npos && end > 1 && url[end] == ':' && kLetters.find(url.front()) != kLetters.npos;
}

std::optional<std::wstring> ReadBrowserCommand() {
  wchar_t command[1024] = {};
  DWORD size = sizeof(command);
  if (RegGetValueW(HKEY_CLASSES_ROOT, L"HTTP\\shell\\open\\command", nullptr, RRF_RT_REG_SZ, nullptr, command, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return command;
}

bool StartBrowser(std::string_view url) {
  if (!HasScheme(url)) {
    VCLog::Warn("LaunchBrowser failed: The URL has no scheme");
    return false;
  }
  std::optional<std::wstring> command = ReadBrowserCommand();
  if (!command) return false;
  if (command->empty()) {
    VCLog::Warn("LaunchBrowser failed: Empty default browser executable in registery");
    return false;
  }

  if (const size_t place = command->find(L"%1"); place != command->npos)
    command->replace(place, 2, UrlAsArgument(url));
  else
    *command += L" \"" + UrlAsArgument(url) + L"\"";

  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(nullptr, command->data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return false;
  const OwnedHandle process(started.hProcess), thread(started.hThread);
  return true;
}

}  // namespace

IVCString* ChangePathToURL(const IVCString* path) {
  const IVCList* segments = VCPath::GetFullPath(NotNull(path))->Split("\\"_s);
  IVCMutableString* url = "file:///"_s->MutableCopy();

  const auto* first = Cast<IVCString>(segments->ObjectAt(0));
  if (first->Length() == 2 && first->CharAt(1) == L':')
    url->Append(first);
  else
    VCLog::Warn("ChangePathToURL contains invalid start segment : %@", first);

  for (int i = 1; i < segments->Count(); ++i)
    url->AppendChar(L'/')->Append(VCString::URLEncode(Cast<IVCString>(segments->ObjectAt(i))->UTF8CString(), false));
  return url->ToString();
}

std::wstring UrlAsArgument(std::string_view utf8) {
  // Decoded first, because other bytes than their own can spell these characters.
  const std::wstring url = VCString::FromUTF8(utf8)->ToUTF16();
  const size_t trailingBackslashes = url.find_last_not_of(L'\\') + 1;
  std::wstring encoded;
  for (size_t i = 0; i < url.size(); ++i) {
    if (url[i] <= L' ' || url[i] == L'"' || i >= trailingBackslashes)
      encoded += VCString::Format("%%%02X", url[i])->ToUTF16();
    else
      encoded += url[i];
  }
  return encoded;
}

VantrellRequestResult LaunchBrowser(std::string_view url) {
  try {
    const PoolScope pool;
    if (StartBrowser(url)) return VantrellRequestComplete;
  } catch (...) {
    VCLog::Error("LaunchBrowser failed: Exception raised");
  }
  return VantrellRequestFailed;
}

}  // namespace tovi
