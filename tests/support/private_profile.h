// Keeps a test away from the settings and folders of the machine that it runs on. Everything here is process-wide while
// its object lives.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace test {

// Sets an environment variable, or removes it when there is no value.
class ScopedVariable {
 public:
  ScopedVariable(std::wstring name, const std::optional<std::wstring>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::wstring m_name;
  std::optional<std::wstring> m_previous;
};

// Puts an empty key in the place of a whole hive. Keys are relative to the hive, as in "Software\\Corlo".
class PrivateRegistry {
 public:
  explicit PrivateRegistry(HKEY hive = HKEY_CURRENT_USER);
  ~PrivateRegistry();
  PrivateRegistry(const PrivateRegistry&) = delete;
  PrivateRegistry& operator=(const PrivateRegistry&) = delete;

  void Set(const std::wstring& key, const std::wstring& name, const std::wstring& text) const;
  void Set(const std::wstring& key, const std::wstring& name, DWORD number) const;
  void Set(const std::wstring& key, const std::wstring& name, DWORD type, const void* bytes, DWORD size) const;
  // Nothing unless the value is a text.
  std::optional<std::wstring> Get(const std::wstring& key, const std::wstring& name) const;

 private:
  HKEY m_hive;
  HKEY m_key = nullptr;
};

// A user who has just been created: an empty HKEY_CURRENT_USER, and these folders inside `folder`.
struct PrivateProfile {
  static constexpr char kTemp[] = "temp";
  static constexpr char kAppData[] = "appdata";
  static constexpr char kCommonFiles[] = "common";

  PrivateProfile();

  TempFolder folder;
  PrivateRegistry registry;

 private:
  ScopedVariable m_temp{L"TMP", folder.WidePath(kTemp)};
  ScopedVariable m_commonFiles{L"CommonProgramFiles", folder.WidePath(kCommonFiles)};
  ScopedVariable m_commonFilesX86{L"CommonProgramFiles(x86)", std::nullopt};
};

}  // namespace test
