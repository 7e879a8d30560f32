/*
 * Gives each TempDirectory a freshly named folder and removes it with the object. A failed
 * creation is kept as an empty path, which the destructor takes for nothing to remove. Folders
 * that resist removal go into one list for the whole process, guarded by a lock, until
 * RemoveLeftoverTempDirectories takes them out.
 */
#include "signing/temp_directory.h"

#include <mutex>
#include <random>
#include <vector>

#include "core/host/conversions.h"
#include "foundation/system/environment.h"
#include "foundation/thread/mutex.h"

namespace tovi::signing {
namespace {

constexpr int kTries = 6;

constinit Mutex g_leftoversLock;
constinit std::vector<fs::path> g_leftovers;

std::wstring Variable(const char* name) {
  const IVCString* value = WinEnvironment::Instance()->GetVariable(VCString::FromUTF8(name));
  return value ? value->ToUTF16() : std::wstring();
}

std::wstring HomeFolder() {
  std::wstring home = Variable("HOMEDRIVE") + Variable("HOMEPATH");
  // Fewer than three characters cannot name even a drive's root: "C:" alone has two, so
  // USERPROFILE is asked next, and so on down the list.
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
    // CreateDirectoryW refuses a name that exists, so success means a new folder. Only a taken
    // name is worth another draw.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return {};
}

// False, and logged, when the folder stays.
bool RemoveTempDirectory(const fs::path& path) {
  boost::system::error_code error;
  fs::remove_all(path, error);
  if (error) VCLog::Warn("Failed to remove temporary directory: %s: %s", WideToUtf8(path.c_str()), error.message());
  return !error;
}

}  // namespace

TempDirectory::TempDirectory() : m_path(CreateTempDirectory()) {}

TempDirectory::~TempDirectory() {
  if (!*this || RemoveTempDirectory(m_path)) return;
  const std::scoped_lock lock(g_leftoversLock);
  g_leftovers.push_back(m_path);
}

void RemoveLeftoverTempDirectories() {
  std::vector<fs::path> leftovers;
  {
    // The list is only swapped out under the lock; the slow removal comes after it, so that a
    // destructor on another thread need not wait.
    const std::scoped_lock lock(g_leftoversLock);
    leftovers.swap(g_leftovers);
  }
  for (const fs::path& path : leftovers) RemoveTempDirectory(path);
}

}  // namespace tovi::signing
