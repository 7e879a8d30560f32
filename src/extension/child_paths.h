// Paths of child steps under an element, such as "UI/Menu/@Placement", answered as XPath answers them by one walk of
// the element's children, however many paths there are.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/xml/xpath.h"

namespace tovi::extension {

// The paths that a walk answers. A step is an element's name, "@" and an attribute's name, or "text()" for text, and
// has no predicate; only the last step may be other than an element's. The texts must outlive the object.
class ChildPaths {
 public:
  explicit ChildPaths(const std::vector<std::string_view>& paths);
  ChildPaths(const ChildPaths&) = delete;

 private:
  friend class FoundNodes;

  struct Use {
    int index = -1;        // of a path that is asked for
    bool leadsOn = false;  // to another path
  };

  int IndexOf(std::string_view path) const;

  std::unordered_map<std::string_view, Use> m_uses;
};

// The nodes that each path selects under an element, in document order. [the document's thread]
class FoundNodes {
 public:
  // Walks no deeper than the paths lead. The nodes are auto-released.
  FoundNodes(xml::IXPathNode* element, const ChildPaths& paths);

  // Null when the path selects nothing.
  xml::IXPathNode* First(std::string_view path) const;
  std::vector<xml::IXPathNode*> All(std::string_view path) const;

 private:
  void Walk(xml::IXPathNode* node);

  const ChildPaths& m_paths;
  std::string m_path;
  std::vector<std::pair<int, xml::IXPathNode*>> m_found;
};

}  // namespace tovi::extension
