// Paths and files in a folder whose content, links included, is not to be trusted.
#pragma once

#include <boost/filesystem.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/foundation.h"

namespace tovi::signing {

namespace fs = boost::filesystem;

// What the file system says about symbolic links and junctions. It can be replaced, because making a link takes a
// privilege on Windows and is not possible under Wine.
class Links {
 public:
  virtual ~Links() = default;

  // The target as the link spells it. Nothing when the entry is no link.
  virtual std::optional<fs::path> ReadLink(const fs::directory_entry& entry) const;
  // The absolute path in its one true spelling, through every link. Nothing when it leads nowhere. Links that only
  // lead to each other throw a filesystem_error with too_many_symbolic_link_levels.
  virtual std::optional<fs::path> RealPath(const fs::path& path) const;
};

// The real path of a UTF-8 one. Nothing when there is no such file or folder.
std::optional<fs::path> ResolvePackagePath(const std::string& path);

// For real paths. A folder is not inside itself.
bool IsInside(const fs::path& path, const fs::path& folder);

// A path that a package names, with either slash, made of plain names only: "." and ".." are applied. Nothing when it
// is absolute, climbs out, is empty, or holds a name that Windows would take for something else: a drive, a stream, a
// device or another name.
std::optional<fs::path> PlainRelativePath(std::wstring_view text);

// Reads files in blocks, through one buffer.
class FileReader {
 public:
  // False when the file cannot be opened. A failure after that throws VCSysError.
  bool Read(const fs::path& path, const std::function<void(std::string_view block)>& consume);

 private:
  static constexpr int kBlockSize = 256 * 1024;

  std::unique_ptr<char[]> m_block = std::make_unique_for_overwrite<char[]>(kBlockSize);
};

}  // namespace tovi::signing
