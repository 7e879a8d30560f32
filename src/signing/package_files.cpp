#include "signing/package_files.h"

#include <set>

#include "foundation/system/sys_error.h"
#include "signing/digest.h"
#include "signing/package_uri.h"

namespace tovi::signing {
namespace {

using enum WalkResult;

// Keeps a list of the folders still to visit, since the package decides how deep they go and the stack is the host's.
class Walk {
 public:
  Walk(std::vector<ManifestEntry>& entries, const fs::path& root, const Links& links)
      : m_entries(entries), m_root(root), m_links(links) {}

  WalkResult CollectManifestFiles() {
    Enter(m_root, {});
    while (!m_pending.empty()) {
      const Folder folder = std::move(m_pending.back());
      m_pending.pop_back();
      for (const fs::directory_entry& item : fs::directory_iterator(folder.path))
        if (const WalkResult result = Visit(item, folder); result != kSuccess) return result;
    }
    return kSuccess;
  }

 private:
  struct Folder {
    fs::path path;        // real
    std::wstring prefix;  // of the relative paths in it
  };

  WalkResult Visit(const fs::directory_entry& item, const Folder& parent) {
    const std::wstring relative = parent.prefix + item.path().filename().native();
    if (const std::optional<fs::path> spelling = m_links.ReadLink(item))
      return VisitLink(item.path(), *spelling, relative);
    if (!fs::is_directory(item.status())) return AddManifestFile(item.path(), relative);
    // A file system may show a folder in two places without calling either a link.
    const std::optional<fs::path> folder = m_links.RealPath(item.path());
    return folder ? Enter(*folder, relative + L'/') : kUnreadable;
  }

  WalkResult VisitLink(const fs::path& link, const fs::path& spelling, const std::wstring& relative) {
    const std::optional<fs::path> target = m_links.RealPath(link);
    if (target && !IsInside(*target, m_root)) return kBadLink;
    if (spelling.has_root_path()) return kAbsoluteLink;
    if (!target || !fs::is_directory(*target)) return AddManifestFile(target.value_or(link), relative);
    return Enter(*target, relative + L'/');
  }

  // Folders that each led twice into the next would otherwise take the walk exponential time.
  WalkResult Enter(const fs::path& folder, std::wstring prefix) {
    if (!m_entered.insert(folder).second) return kBadLink;
    m_pending.push_back({folder, std::move(prefix)});
    return kSuccess;
  }

  WalkResult AddManifestFile(const fs::path& path, const std::wstring& relative) {
    std::string uri = PercentEncodeUri(relative);
    if (IsNeverListed(uri) || relative == L"META-INF/signatures.xml") return kSuccess;
    std::optional<std::string> digest = m_digester.Sha256FileBase64(path);
    if (!digest) return kUnreadable;
    m_entries.push_back({std::move(uri), std::move(*digest)});
    return kSuccess;
  }

  std::vector<ManifestEntry>& m_entries;
  const fs::path& m_root;
  const Links& m_links;
  std::vector<Folder> m_pending;
  std::set<fs::path> m_entered;
  FileDigester m_digester;
};

}  // namespace

WalkResult CollectPackageFiles(std::vector<ManifestEntry>& entries, const fs::path& root, const Links& links) {
  try {
    return Walk(entries, root, links).CollectManifestFiles();
  } catch (const fs::filesystem_error& error) {
    namespace errc = boost::system::errc;
    const bool isLoop = error.code() == errc::too_many_symbolic_link_levels || error.code() == errc::too_many_links;
    return isLoop ? kBadLink : kUnreadable;
  } catch (const VCSysError&) {
    return kUnreadable;
  }
}

}  // namespace tovi::signing
