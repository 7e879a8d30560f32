#include <gmock/gmock.h>

#include <map>

#include "signing/link_copy.h"
#include "signing/package_files.h"
#include "signing/packages.h"

namespace test {
namespace {

using namespace tovi::signing;
using testing::UnorderedElementsAre;

// A folder "root" and one beside it, in which some files are said to be links.
class LinkedFolder : public Links {
 public:
  LinkedFolder(std::initializer_list<std::pair<const char*, const char*>> links = {}) {
    for (const char* file : {"root/page", "root/js/main", "root-beside/secret"}) folder.Write(file, file);
    for (const auto& [link, target] : links) Add(link, target);
  }

  void Add(const std::string& link, const fs::path& target) {
    m_targets[*Links::RealPath(folder.Write("root/" + link, "link"))] = target;
  }

  std::optional<fs::path> ReadLink(const fs::directory_entry& entry) const override {
    const auto found = m_targets.find(entry.path());
    return found == m_targets.end() ? std::nullopt : std::optional(found->second);
  }

  std::optional<fs::path> RealPath(const fs::path& path) const override {
    if (path == m_outer) return path;
    const std::optional<fs::path> parent = RealPath(path.parent_path());
    if (!parent || path.filename_is_dot()) return parent;
    if (path.filename_is_dot_dot()) return parent->parent_path();
    const fs::path entry = *parent / path.filename();
    const auto link = m_targets.find(entry);
    if (link == m_targets.end()) return Links::RealPath(entry);
    return RealPath(link->second.has_root_path() ? link->second : *parent / link->second);
  }

  int Walk() { return static_cast<int>(CollectPackageFiles(entries, root, *this)); }
  void Replicate(std::wstring_view link, std::wstring_view target) const {
    ReplicateSymlinkedFile(root, link, target, *this);
  }

  std::map<fs::path, std::string> Content() const {
    std::map<fs::path, std::string> content;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_outer)) {
      const fs::path name = entry.path().lexically_relative(m_outer);
      content[name] = fs::is_directory(entry) ? "" : folder.Read(name.string());
    }
    return content;
  }

  TempFolder folder;
  const fs::path root = *Links::RealPath(folder.MakeFolder("root"));
  std::vector<ManifestEntry> entries;

 private:
  const fs::path m_outer = root.parent_path();
  std::map<fs::path, fs::path> m_targets;
};

TEST(Links, WhatALinkToAFileLeadsToIsListedUnderTheLinksName) {
  LinkedFolder package({{"js/alias", "../page"}, {"main", "js/main"}, {"again", "js/alias"}});
  ASSERT_EQ(package.Walk(), 0);

  std::map<std::string, std::string> digests;
  for (const ManifestEntry& entry : package.entries) digests[entry.uri] = entry.digest;
  const std::string page = digests["page"], main = digests["js/main"];
  using testing::Pair;
  EXPECT_NE(page, main);
  EXPECT_THAT(digests, UnorderedElementsAre(Pair("page", page), Pair("js/main", main), Pair("js/alias", page),
                                            Pair("main", main), Pair("again", page)));
}

TEST(Links, ALinkThatLeavesTheFolderOrLeadsToAFolderEndsTheWalk) {
  EXPECT_EQ(LinkedFolder({{"out", "../root-beside/secret"}}).Walk(), 14);
  EXPECT_EQ(LinkedFolder({{"lib", "js"}}).Walk(), 14);
  EXPECT_EQ(LinkedFolder({{"Thumbs.db", "../root-beside"}}).Walk(), 14);
  EXPECT_EQ(LinkedFolder({{"js/up", ".."}}).Walk(), 14);
  EXPECT_EQ(LinkedFolder({{"js/self", "."}}).Walk(), 14);
  EXPECT_EQ(LinkedFolder({{"a/to-b", "../b"}, {"b/to-a", "../a"}}).Walk(), 14);

  LinkedFolder package;
  package.Add("absolute", package.root / "page");
  EXPECT_EQ(package.Walk(), 15);
}

TEST(Links, AFileThatCannotBeReadEndsTheWalk) {
  LinkedFolder package;
  const auto held = HoldOpen(package.folder.WidePath("root/page"), 0);
  EXPECT_EQ(package.Walk(), 11);
}

TEST(Links, ACopyIsMadeWhereverItStaysInside) {
  const LinkedFolder package({{"lib", "js"}});
  package.Replicate(L"new\\deep/../copy", L"./js\\main");
  package.Replicate(L"lib/through", L"page");
  EXPECT_EQ(package.folder.Read("root/new/copy"), "root/js/main");
  EXPECT_EQ(package.folder.Read("root/js/through"), "root/page");
}

TEST(Links, NothingIsCopiedInOrOutOrOntoItsOwnTarget) {
  const LinkedFolder package({{"junction", "../root-beside"}, {"leak", "../root-beside/secret"}, {"lib", "js"}});
  const std::wstring absolute = package.folder.WidePath("root-beside/secret");
  const auto before = package.Content();

  const std::vector<std::wstring> outside = {L"../root-beside/secret",
                                             L"js\\..\\..\\root-beside\\secret",
                                             absolute,
                                             absolute.substr(2),
                                             L"junction/secret",
                                             L"leak"};
  std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"junction/new/copy", L"page"},
      {L"page", L"page"},
      {L"PAGE", L"page"},
      {L"page.", L"page"},
      {L"page::$DATA", L"page"},
      {std::wstring(L"page\0x", 6), L"page"},
      {L"lib/main", L"js/main"},
      {L"page/below", L"page"},
      {L"js/Nul .txt", L"page"},
      {L"", L"page"},
      {L"new/copy", L"missing"},
      {L"new/copy", L"js"},
  };
  for (const std::wstring& path : outside) cases.insert(cases.end(), {{path, L"page"}, {L"new/copy", path}});

  for (const auto& [link, target] : cases) {
    package.Replicate(link, target);
    ASSERT_EQ(package.Content(), before) << testing::PrintToString(std::pair(link, target));
  }
}

}  // namespace
}  // namespace test
