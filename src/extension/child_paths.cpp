#include "extension/child_paths.h"

namespace tovi::extension {

using xml::IXPathNode;
using xml::XPathAxis;

ChildPaths::ChildPaths(const std::vector<std::string_view>& paths) {
  int count = 0;
  for (const std::string_view path : paths) {
    Use& use = m_uses[path];
    if (use.index < 0) use.index = count++;
    for (size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1))
      m_uses[path.substr(0, slash)].leadsOn = true;
  }
}

int ChildPaths::IndexOf(std::string_view path) const {
  const auto use = m_uses.find(path);
  return use != m_uses.end() ? use->second.index : -1;
}

FoundNodes::FoundNodes(IXPathNode* element, const ChildPaths& paths) : m_paths(paths) {
  m_path.reserve(64);
  Walk(element);
}

void FoundNodes::Walk(IXPathNode* node) {
  const size_t length = m_path.size();
  node->VisitChildren([&](XPathAxis axis, std::string_view name, const std::function<IXPathNode*()>& child) {
    if (length) m_path += '/';
    if (axis == XPathAxis::kAttribute) m_path += '@';
    m_path += axis == XPathAxis::kText ? "text()" : name;
    if (const auto use = m_paths.m_uses.find(m_path); use != m_paths.m_uses.end()) {
      IXPathNode* found = child();
      if (use->second.index >= 0) m_found.emplace_back(use->second.index, found);
      if (use->second.leadsOn) Walk(found);
    }
    m_path.resize(length);
  });
}

IXPathNode* FoundNodes::First(std::string_view path) const {
  const int index = m_paths.IndexOf(path);
  for (const auto& [at, node] : m_found)
    if (at == index) return node;
  return nullptr;
}

std::vector<IXPathNode*> FoundNodes::All(std::string_view path) const {
  const int index = m_paths.IndexOf(path);
  std::vector<IXPathNode*> nodes;
  for (const auto& [at, node] : m_found)
    if (at == index) nodes.push_back(node);
  return nodes;
}

}  // namespace tovi::extension
