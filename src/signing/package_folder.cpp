/*
 * Resolves paths through links to one real spelling, tests containment on that spelling, cleans up
 * the relative paths that a package names, and reads files in blocks. Containment is a plain
 * comparison of text, so it holds only for paths that have been through RealPath.
 */
#include "signing/package_folder.h"

#include <algorithm>
#include <ranges>

#include "core/host/conversions.h"
#include "foundation/io/path.h"
#include "foundation/system/win32_calls.h"

namespace tovi::signing {
namespace {

// Null when it cannot be opened.
OwnedHandle OpenExisting(const fs::path& path, DWORD access, DWORD flags) {
  const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, flags, nullptr);
  // CreateFileW fails with INVALID_HANDLE_VALUE, which is not null and would pass the callers'
  // tests.
  return OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace

std::optional<fs::path> Links::ReadLink(const fs::directory_entry& entry) const {
  // symlink_status looks at the entry itself, where status would follow the link.
  if (!fs::is_symlink(entry.symlink_status())) return {};
  return fs::read_symlink(entry.path());
}

std::optional<fs::path> Links::RealPath(const fs::path& path) const {
  // Without backup semantics Windows opens no folders. Asking for the name needs no access rights,
  // hence the 0.
  const OwnedHandle handle = OpenExisting(path, 0, FILE_FLAG_BACKUP_SEMANTICS);
  if (!handle) {
    if (GetLastError() != ERROR_CANT_RESOLVE_FILENAME) return {};
    throw fs::filesystem_error("RealPath", make_error_code(boost::system::errc::too_many_symbolic_link_levels));
  }
  // The answer begins with \\?\, so what is appended to it may be longer than MAX_PATH.
  const std::wstring real = VCWin32::QueryText(
      [&](wchar_t* buffer, DWORD size) { return GetFinalPathNameByHandleW(handle.get(), buffer, size, 0); });
  // Some drivers, such as those of RAM disks, cannot tell.
  return real.empty() ? fs::canonical(path).make_preferred() : fs::path(real);
}

std::optional<fs::path> ResolvePackagePath(const std::string& path) { return Links().RealPath(Utf8ToWide(path)); }

bool IsInside(const fs::path& path, const fs::path& folder) {
  std::wstring prefix = folder.native();
  // The closing backslash keeps C:\package from counting as inside C:\pack. A drive's root already
  // has one.
  if (!prefix.ends_with(L'\\')) prefix += L'\\';
  return path.size() > prefix.size() && path.native().starts_with(prefix);
}

std::optional<fs::path> PlainRelativePath(std::wstring_view text) {
  std::wstring slashed(text);
  std::ranges::replace(slashed, L'\\', L'/');
  // Has to come before the split, which skips empty names and would turn "/js/a.js" into
  // "js/a.js".
  if (slashed.starts_with(L'/')) return {};

  std::vector<std::wstring_view> names;
  for (const auto element : std::views::split(slashed, L'/')) {
    const std::wstring_view name(element.begin(), element.end());
    if (name.empty() || name == L".") continue;
    // "js\lib/../main.js" gives js, lib, then drops lib and ends as js/main.js. With nothing left
    // to drop, ".." goes on to the test for plain names.
    if (name == L".." && !names.empty()) {
      names.pop_back();
    } else if (VCPath::IsPlainName(name)) {
      names.push_back(name);
    } else {
      return {};
    }
  }
  // Also reached by a text such as "js/..", whose names cancel out.
  if (names.empty()) return {};

  fs::path path;
  for (const std::wstring_view name : names) path /= std::wstring(name);
  return path;
}

bool FileReader::Read(const fs::path& path, const std::function<void(std::string_view)>& consume) {
  // A folder cannot be opened with these flags, so it answers false as a missing file does.
  const OwnedHandle file = OpenExisting(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN);
  if (!file) return false;
  while (const size_t size = VCWin32::ReadFile(file.get(), m_block.get(), kBlockSize)) consume({m_block.get(), size});
  // An empty file also gets here, without a call of consume.
  return true;
}

}  // namespace tovi::signing
