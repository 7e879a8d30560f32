#include "core/host/preferences.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "core/host/conversions.h"
#include "foundation/base/win32.h"

namespace tovi {
namespace {

using RegistryKey = Owned<HKEY, RegCloseKey>;

enum class Access { kMachine, kUser, kUserWritable };

struct Location {
  Preference kind;
  Access access;
  const wchar_t* key;
  const wchar_t* name;
};

constexpr wchar_t kProductKey[] = L"Software\\Corlo\\TOVI.6";
constexpr wchar_t kMakerKey[] = L"SOFTWARE\\Corlo";

constexpr Location kLocations[] = {
    {Preference::kLastQevUpdateCheck, Access::kUserWritable, kProductKey, L"LastQevUpdateCheck"},
    {Preference::kLastQevETag, Access::kUserWritable, kProductKey, L"LastQevETag"},
    {Preference::kUserQevUpdateCheckInterval, Access::kUserWritable, kProductKey, L"QevUpdateCheckInterval"},
    {Preference::kMachineQevUpdateCheckInterval, Access::kMachine, kProductKey, L"QevUpdateCheckInterval"},
    {Preference::kUserQevManifestBaseURL, Access::kUserWritable, kProductKey, L"QevManifestBaseURL"},
    {Preference::kMachineQevManifestBaseURL, Access::kMachine, kProductKey, L"QevManifestBaseURL"},
    {Preference::kMachineOnlineDefault, Access::kMachine, kMakerKey, L"CorloOnlineDefault"},
    {Preference::kUserOnlineDefault, Access::kUser, kMakerKey, L"CorloOnlineDefault"},
    {Preference::kUserLogLevel, Access::kUserWritable, kProductKey, L"LogLevel"},
    {Preference::kMachineLogLevel, Access::kMachine, kProductKey, L"LogLevel"},
    {Preference::kPlayerDebugMode, Access::kUserWritable, kProductKey, L"PlayerDebugMode"},
    {Preference::kUsageOptIn, Access::kUser, L"Software\\Corlo\\CommonFiles\\Usage\\XQ", L"OptIn"},
    {Preference::kUsageGUID, Access::kUser, L"Software\\Corlo\\CommonFiles\\Usage", L"GUID"},
};

const Location* Locate(Preference kind) {
  const auto found = std::ranges::find(kLocations, kind, &Location::kind);
  return found == std::end(kLocations) ? nullptr : found;
}

RegistryKey OpenForReading(HKEY hive, const wchar_t* path) {
  HKEY key = nullptr;
  return RegistryKey(RegOpenKeyExW(hive, path, 0, KEY_READ | KEY_WOW64_32KEY, &key) == ERROR_SUCCESS ? key : nullptr);
}

// A string or a 32-bit number, as text. Any other type is logged with `unsupportedFormat`.
std::optional<std::string> ReadValue(HKEY key, const wchar_t* name, LogLevel level, const char* unsupportedFormat) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  // The spare unit ends a string that was stored without its zero.
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 2);
  DWORD type = REG_NONE;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;

  if (type == REG_SZ) return WideToUtf8(data.data());
  if (type != REG_DWORD)
    VCLog::Log(level, unsupportedFormat, type);
  else if (size == sizeof(DWORD))
    return std::to_string(static_cast<DWORD>(MAKELONG(data[0], data[1])));
  return std::nullopt;
}

// Whether a value is there that is neither a text nor a 32-bit number. It is not the library's to replace.
bool HoldsUnreadableValue(Preference kind) {
  const Location* location = Locate(kind);
  if (!location || location->access == Access::kMachine) return false;
  const RegistryKey key = OpenForReading(HKEY_CURRENT_USER, location->key);
  DWORD type = REG_NONE, size = 0;
  if (!key || RegQueryValueExW(key.get(), location->name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  return type != REG_SZ && !(type == REG_DWORD && size == sizeof(DWORD));
}

}  // namespace

std::string ReadPreference(Preference kind) {
  std::string text;
  Guarded("ReadPreference", [&] {
    const Location* location = Locate(kind);
    if (!location) return;
    const HKEY hive = location->access == Access::kMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    if (const RegistryKey key = OpenForReading(hive, location->key))
      text = ReadValue(key.get(), location->name, LogLevel::kWarn, "Preference type (%i) not supported").value_or("");
  });
  return text;
}

bool WritePreference(Preference kind, const std::string& text) {
  const Location* location = Locate(kind);
  if (!location || location->access != Access::kUserWritable) return false;

  RegistryKey key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, location->key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, OutPtr(key), nullptr) != ERROR_SUCCESS)
    return false;

  bool written = false;
  GuardedInPool("WritePreference", [&] {
    const std::wstring value = VCString::FromUTF8(text)->ToUTF16();
    written = RegSetValueExW(key.get(), location->name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             (value.size() + 1) * sizeof(wchar_t)) == ERROR_SUCCESS;
  });
  return written;
}

std::string ReadUserThenMachinePreference(Preference userKind, Preference machineKind) {
  std::string text = ReadPreference(userKind);
  if (!text.empty()) return text;
  text = ReadPreference(machineKind);
  if (!text.empty() && !HoldsUnreadableValue(userKind)) WritePreference(userKind, text);
  return text;
}

bool IsPlayerDebugMode() { return ReadPreference(Preference::kPlayerDebugMode) == "1"; }

int GetUsageOptInState() {
  const std::string text = ReadPreference(Preference::kUsageOptIn);
  return text == "1" ? 1 : text == "0" ? 0 : -1;
}

LogLevel GetLogLevelPreference() {
  const std::string text = ReadUserThenMachinePreference(Preference::kUserLogLevel, Preference::kMachineLogLevel);
  if (text.empty()) {
    if (!HoldsUnreadableValue(Preference::kUserLogLevel)) WritePreference(Preference::kUserLogLevel, "1");
    return LogLevel::kError;
  }
  // Only the leading digits of the first 32 bytes count: no blank, no sign.
  unsigned number = 0;
  std::from_chars(text.data(), text.data() + std::min<std::size_t>(text.size(), 32), number);
  const bool known =
      number >= static_cast<unsigned>(LogLevel::kError) && number <= static_cast<unsigned>(LogLevel::kAll);
  return known ? static_cast<LogLevel>(number) : LogLevel::kOff;
}

IVCMap* EnumerateLumenoHostAppInfo(const std::string& hostAppKey) {
  constexpr DWORD kLongestValueName = 16383;

  IVCMutableMap* values = MutableMap::New();
  const IVCString* path = VCString::Format("Software\\Corlo\\CommonFiles\\Usage\\XQLumeno\\%s", hostAppKey);
  const RegistryKey key = OpenForReading(HKEY_CURRENT_USER, path->UTF16());
  if (!key) return values;

  DWORD count = 0;
  const LSTATUS status = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                          nullptr, nullptr, nullptr, nullptr);
  if (status != ERROR_SUCCESS) {
    VCLog::Error("EnumerateLumenoHostAppInfo: RegQueryInfoKey() failed, ret is %d!", status);
    return values;
  }

  std::vector<wchar_t> name(kLongestValueName + 1);
  for (DWORD index = 0; index < count; ++index) {
    DWORD length = name.size();
    if (RegEnumValueW(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      continue;
    if (const auto text = ReadValue(key.get(), name.data(), LogLevel::kError, "Unsupported reg type:%d"))
      values->Set(VCString::FromUTF16(name.data()), VCString::FromUTF8(*text));
  }
  return values;
}

}  // namespace tovi
