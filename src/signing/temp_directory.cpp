#include "signing/temp_directory.h"

#include <random>

#include "foundation/system/environment.h"

namespace tovi::signing {
namespace {

constexpr int kTries = 6;

std::wstring Variable(const char* name) {
  const IVCString* value = WinEnvironment::Instance()->GetVariable(VCString::FromUTF8(name));
  return value ? value->ToUTF16() : std::wstring();
}

std::wstring HomeFolder() {
  std::wstring home = Variable("HOMEDRIVE") + Variable("HOMEPATH");
  for (const char* name : {"USERPROFILE", "HOME", "TEMP", "TMP"})
    if (home.size() < 3) home = Variable(name);
  return home;
}

fs::path DrawName() {
  const fs::path temp = WinEnvironment::Instance()->GetTempDirectory()->ToUTF16();
  if (boost::system::error_code ignored; fs::is_directory(temp, ignored))
    return temp / fs::unique_path(L"wpksign%%%%%%%%%%%%%%%%");
  return HomeFolder() + L"\\tmp" + std::to_wstring(std::random_device()());
}

fs::path CreateTempDirectory() {
  PoolScope pool;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const fs::path candidate = DrawName();
    if (CreateDirectoryW(candidate.c_str(), nullptr)) return candidate;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return {};
}

void RemoveTempDirectory(const fs::path& path) {
  boost::system::error_code ignored;
  fs::remove_all(path, ignored);
}

}  // namespace

TempDirectory::TempDirectory() : m_path(CreateTempDirectory()) {}

TempDirectory::~TempDirectory() {
  if (*this) RemoveTempDirectory(m_path);
}

}  // namespace tovi::signing
