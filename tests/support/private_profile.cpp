#include "support/private_profile.h"

#include <stdexcept>

namespace test {
namespace {

void Check(LSTATUS status) {
  if (status != ERROR_SUCCESS) throw std::runtime_error("Registry error " + std::to_string(status));
}

// Sets the C runtime's copy and the process's own. An empty value removes the variable.
void PutVariable(const std::wstring& name, const std::optional<std::wstring>& value) {
  _wputenv((name + L'=' + value.value_or(L"")).c_str());
}

// Opened before any hive is replaced, so that one private registry never ends up inside another.
HKEY TestsKey() {
  static const HKEY key = [] {
    HKEY created;
    Check(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VantrellTests", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &created, nullptr));
    return created;
  }();
  return key;
}

std::wstring KeyName(HKEY hive) {
  return std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(reinterpret_cast<uintptr_t>(hive));
}

}  // namespace

ScopedVariable::ScopedVariable(std::wstring name, const std::optional<std::wstring>& value) : m_name(std::move(name)) {
  if (const wchar_t* previous = _wgetenv(m_name.c_str())) m_previous = previous;
  PutVariable(m_name, value);
}

ScopedVariable::~ScopedVariable() { PutVariable(m_name, m_previous); }

PrivateRegistry::PrivateRegistry(HKEY hive) : m_hive(hive) {
  // A test that crashed under the same process id has left its key behind.
  RegDeleteTreeW(TestsKey(), KeyName(hive).c_str());
  Check(RegCreateKeyExW(TestsKey(), KeyName(hive).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr));
  Check(RegOverridePredefKey(hive, m_key));
}

PrivateRegistry::~PrivateRegistry() {
  RegOverridePredefKey(m_hive, nullptr);
  RegCloseKey(m_key);
  RegDeleteTreeW(TestsKey(), KeyName(m_hive).c_str());
}

void PrivateRegistry::Set(const std::wstring& key, const std::wstring& name, const std::wstring& text) const {
  Set(key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void PrivateRegistry::Set(const std::wstring& key, const std::wstring& name, DWORD number) const {
  Set(key, name, REG_DWORD, &number, sizeof number);
}

void PrivateRegistry::Set(const std::wstring& key, const std::wstring& name, DWORD type, const void* bytes,
                          DWORD size) const {
  Check(RegSetKeyValueW(m_key, key.c_str(), name.c_str(), type, bytes, size));
}

std::optional<std::wstring> PrivateRegistry::Get(const std::wstring& key, const std::wstring& name) const {
  wchar_t text[1024];
  DWORD size = sizeof text;
  if (RegGetValueW(m_key, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return {};
  return text;
}

PrivateProfile::PrivateProfile() {
  for (const char* name : {kTemp, kAppData, kCommonFiles}) folder.MakeFolder(name);
  registry.Set(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", L"AppData",
               folder.WidePath(kAppData));
}

}  // namespace test
