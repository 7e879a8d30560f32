#pragma once

#include "signing/package_folder.h"

namespace tovi::signing {

// A new, empty folder in the system's temporary folder or, when there is none, in the user's home. It goes with the
// object, along with all that it holds; one that cannot be removed then, because something holds a file in it open,
// is logged and tried again by RemoveLeftoverTempDirectories.
class TempDirectory {
 public:
  TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  ~TempDirectory();

  // False when no folder could be made.
  explicit operator bool() const { return !m_path.empty(); }
  const fs::path& Path() const { return m_path; }

 private:
  const fs::path m_path;
};

// Once more for every folder that stayed, which is then forgotten; those that stay again are logged. [any thread]
void RemoveLeftoverTempDirectories();

}  // namespace tovi::signing
