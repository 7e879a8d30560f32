#include "signing/link_copy.h"

#include "signing/digest.h"

namespace tovi::signing {
namespace {

bool HaveSameContent(const fs::path& first, const fs::path& second) {
  FileDigester digester;
  return digester.Sha256FileBase64(first) == digester.Sha256FileBase64(second);
}

// The real path of root/relative, made where it is missing. It can be refused only before the first change, because
// everything below a new folder is new.
std::optional<fs::path> MakeFolders(const fs::path& root, const fs::path& relative, const fs::path& spared,
                                    const Links& links) {
  fs::path folder = root;
  for (const fs::path& name : relative) {
    folder /= name;
    const std::optional<fs::path> real = links.RealPath(folder);
    if (real && (!IsInside(*real, root) || *real == spared)) return {};
    if (real && fs::is_directory(*real)) {
      folder = *real;
    } else {
      // What a link to a folder has become.
      fs::remove(folder);
      fs::create_directory(folder);
    }
  }
  return folder;
}

}  // namespace

void ReplicateSymlinkedFile(const fs::path& root, std::wstring_view link, std::wstring_view target,
                            const Links& links) {
  const std::optional<fs::path> linkPath = PlainRelativePath(link);
  const std::optional<fs::path> targetPath = PlainRelativePath(target);
  if (!linkPath || !targetPath) return;

  const std::optional<fs::path> original = links.RealPath(root / *targetPath);
  if (!original || !IsInside(*original, root) || fs::is_directory(*original)) return;
  const std::optional<fs::path> folder = MakeFolders(root, linkPath->parent_path(), *original, links);
  if (!folder) return;

  const fs::path copy = *folder / linkPath->filename();
  const std::optional<fs::path> present = links.RealPath(copy);
  if (present && (!IsInside(*present, root) || *present == *original || HaveSameContent(*present, *original))) return;
  // Removed and not overwritten, which would write through a link.
  fs::remove(copy);
  fs::copy_file(*original, copy);
}

}  // namespace tovi::signing
