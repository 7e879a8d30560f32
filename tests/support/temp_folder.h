#pragma once

#include <string>
#include <string_view>

namespace test {

// A new, empty folder under the user's temporary folder, removed with all it holds when the object goes.
// Paths are UTF-8. Relative paths may use either slash; returned paths are absolute and use backslashes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder itself, without a trailing backslash, or an entry of it, which need not exist.
  std::string Path(std::string_view relative = {}) const;
  std::wstring WidePath(std::string_view relative = {}) const;

  // These create missing parent folders, return the entry's path and throw on failure.
  std::string MakeFolder(std::string_view relative) const;
  std::string Write(std::string_view relative, std::string_view bytes) const;
  // `source` is the absolute path of a file or of a whole folder.
  std::string Copy(std::string_view source, std::string_view relative) const;

  // Throws when the file cannot be read.
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

 private:
  std::wstring m_root;
};

}  // namespace test
