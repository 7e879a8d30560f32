// XPath over XML held in a string.
//
//   auto* document = New<XPathEvaluator>(utf8);
//   for (IXPathNode* host : document->Select("/Manifest/Host"))
//     Add(host->GetAttribute("Name")->StringValue(), host->First("./Version")->StringValue());
//
// What is missing is an invalid node, whose texts are null, so calls can be chained and only the end tested. Results
// are auto-released and keep their document alive. A document and all that is made from it are for one thread at a
// time.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "foundation/foundation.h"

struct _xmlDoc;
struct _xmlXPathContext;

namespace tovi::xml {

class IXPathNode;
class IXPathResult;

class XPathException : public Throwable<XPathException> {
  using Throwable::Throwable;
};

// Expressions and names are UTF-8 or strings. An expression starts from the node, from the only node of a result, or
// from the root element of a document. Each expression is compiled once, on its first use by any thread.
class IXPathEvaluator : public IVCType {
 public:
  // A malformed expression selects nothing. On an invalid node or an invalid result it throws VCIllegalState.
  virtual IXPathResult* Evaluate(const char* expression) = 0;
  virtual bool IsValid() const = 0;

  IXPathResult* Evaluate(const IVCString* expression) { return Evaluate(NotNull(expression)->UTF8CString()); }
  // Evaluate, then the first node, or all of them for a range-for.
  IXPathNode* First(const auto& expression);
  auto Select(const auto& expression);
};

class IXPathResult : public IXPathEvaluator {
 public:
  // IXPathNodes, in document order.
  virtual IVCList* GetNodes() = 0;
  virtual IXPathNode* GetFirstNode() = 0;

  auto Nodes() { return Each<IXPathNode>(GetNodes()); }
};

// What one step of a path can select among a node's children.
enum class XPathAxis { kElement, kAttribute, kText };

class IXPathNode : public IXPathEvaluator {
 public:
  // Calls `visit` with each child that a step without a predicate selects, in document order: an element or attribute
  // in no namespace, with its name, and a text or CDATA node, with an empty name. The child's node is made only when
  // the function that is handed with it is called.
  using ChildVisitor =
      std::function<void(XPathAxis axis, std::string_view name, const std::function<IXPathNode*()>& node)>;

  // Empty for a node that has no name, such as CDATA or the document.
  virtual IVCString* GetName() = 0;
  virtual IXPathNode* GetAttribute(const char* name) = 0;
  virtual IXPathNode* GetParent() = 0;
  // The text in the node. For a text node with siblings after it, its own text and theirs, trimmed; comments and
  // processing instructions among them are left out.
  virtual IVCString* GetContent() = 0;
  // The child elements of that name, as IXPathNodes.
  virtual IVCList* GetChildren(const char* name) = 0;
  // One walk of the children answers as many questions about them as the caller has. Nothing for an invalid node.
  virtual void VisitChildren(const ChildVisitor& visit) = 0;
  virtual IVCString* StringValue() = 0;
  // The node's markup. What GetAttribute answers has none and throws VCUnsupportedOperation.
  virtual IVCString* DumpNode() = 0;
  // A zero-terminated UTF-8 copy of StringValue.
  std::unique_ptr<char[]> CStringValue();
  virtual IVCNumber* NumberValue() = 0;

  IXPathNode* GetAttribute(const IVCString* name) { return GetAttribute(NotNull(name)->UTF8CString()); }
  IVCList* GetChildren(const IVCString* name) { return GetChildren(NotNull(name)->UTF8CString()); }
  auto Children(const auto& name) { return Each<IXPathNode>(GetChildren(name)); }
};

IXPathNode* IXPathEvaluator::First(const auto& expression) { return Evaluate(expression)->GetFirstNode(); }
auto IXPathEvaluator::Select(const auto& expression) { return Evaluate(expression)->Nodes(); }

// The log quotes the lines at which a document is malformed, unless that document is confidential.
enum class Confidential : bool { kNo, kYes };

// A parsed document. External entities and DTDs are never loaded, and one whose own entities expand to more than
// 1 MiB counts as not well-formed.
class XPathEvaluator final : public IXPathEvaluator {
 public:
  // UTF-8. Null, or text that is not well-formed, makes an invalid evaluator, whose results are all invalid.
  explicit XPathEvaluator(const char* xml, Confidential confidential = Confidential::kNo);

  using IXPathEvaluator::Evaluate;
  IXPathResult* Evaluate(const char* expression) override;
  bool IsValid() const override { return m_document != nullptr; }

  // The root element, as "/name" selects it: the invalid node when the root has another name or a namespace.
  IXPathNode* Root(const char* name);
  // What evaluations share, made by the first one. Null for an invalid evaluator.
  _xmlXPathContext* Context();

 private:
  static void FreeDocument(_xmlDoc* document);
  static void FreeContext(_xmlXPathContext* context);

  Owned<_xmlDoc, FreeDocument> m_document;
  Owned<_xmlXPathContext, FreeContext> m_context;
};

namespace XPath {

// The string value of the first node selected: empty when there is none, null when the evaluator is invalid.
IVCString* EvaluateText(IXPathEvaluator* evaluator, const char* expression);
IVCString* EvaluateText(IXPathEvaluator* evaluator, const IVCString* expression);
// The same for a document that is read only once.
IVCString* EvaluateTextInXML(const IVCString* xml, const char* expression);

}  // namespace XPath
}  // namespace tovi::xml
