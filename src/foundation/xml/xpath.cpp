#include "foundation/xml/xpath.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "foundation/thread/mutex.h"

namespace tovi::xml {

namespace XPath {
namespace {

// The arguments quote the document, so the finished message must never be taken for a format. `context`, unless null,
// counts the lines that may still be logged.
void GenericErrorHandler(void* context, const char* format, ...) noexcept {
  if (int* linesLeft = static_cast<int*>(context)) {
    if (*linesLeft == 0) return;
    --*linesLeft;
  }
  char message[1024];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(message, sizeof(message), format, arguments);
  va_end(arguments);
  if (length >= 0) VCLog::Error("XPATH %s", message);
}

// libxml2 keeps a handler for each thread, and one that threads yet to use it start with.
void InstallErrorHandler() {
  xmlSetGenericErrorFunc(nullptr, GenericErrorHandler);
  xmlThrDefSetGenericErrorFunc(nullptr, GenericErrorHandler);
}

auto InitParser() {
  xmlInitParser();
  InstallErrorHandler();
  return Finally(&xmlCleanupParser);
}

const auto g_parser = InitParser();

}  // namespace
}  // namespace XPath

namespace {

void FreeText(xmlChar* text) { xmlFree(text); }

using XmlText = Owned<xmlChar, FreeText>;
using XPathObject = Owned<xmlXPathObject, xmlXPathFreeObject>;

const xmlChar* ToXml(const char* text) { return reinterpret_cast<const xmlChar*>(NotNull(text)); }

IVCString* ToString(const xmlChar* text) {
  return text ? VCString::FromUTF8(reinterpret_cast<const char*>(text)) : VCString::Empty();
}

IVCString* ContentOf(const xmlNode* node) { return ToString(XmlText(xmlNodeGetContent(node)).get()); }

bool IsText(const xmlNode* node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

// Takes from `budget` the bytes that the entity references from `first` on stand for. False when it runs out.
bool ChargeEntities(const xmlNode* first, int& budget) {
  for (const xmlNode* node = first; node; node = node->next) {
    if (node->type == XML_ENTITY_REF_NODE) {
      const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
      if (entity && ((budget -= entity->length) < 0 || !ChargeEntities(entity->children, budget))) return false;
    } else if (node->type == XML_ELEMENT_NODE) {
      for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        if (!ChargeEntities(attribute->children, budget)) return false;
      }
      if (!ChargeEntities(node->children, budget)) return false;
    }
  }
  return true;
}

xmlDoc* ReadDocument(const char* xml, Confidential confidential) {
  // The parser goes on after an error, and each line of the log is a trip to the disk.
  int linesLeft = confidential == Confidential::kYes ? 0 : 60;
  xmlSetGenericErrorFunc(&linesLeft, XPath::GenericErrorHandler);
  const Finally restore([] { xmlSetGenericErrorFunc(nullptr, XPath::GenericErrorHandler); });
  // The text is UTF-8 whatever it declares. Naming no encoding and ignoring the declaration reads it as such, without
  // the copy that a named encoding's converter would make of it.
  Owned<xmlDoc, xmlFreeDoc> document(
      xmlReadDoc(ToXml(xml), nullptr, nullptr, XML_PARSE_COMPACT | XML_PARSE_IGNORE_ENC));

  // Entities are expanded only when a text is asked for, and then without a limit.
  int budget = 1 << 20;
  if (document && document->intSubset && !ChargeEntities(document->children, budget)) {
    VCLog::Error("XPATH The document's entities expand to too much text");
    return nullptr;
  }
  return document.release();
}

using CompiledExpression = Owned<xmlXPathCompExpr, xmlXPathFreeCompExpr>;

// Each expression is compiled once and kept. Past kMostKept of them, far more than the library has, any others are
// compiled at each use, so that expressions made from data cannot fill the memory.
class CompiledExpressions {
 public:
  // Null for a malformed expression. One that is not kept goes to `unkept`. [any thread]
  xmlXPathCompExpr* Find(const char* expression, CompiledExpression& unkept) {
    {
      const std::scoped_lock lock(m_mutex);
      if (const auto kept = m_kept.find(std::string_view(expression)); kept != m_kept.end()) return kept->second.get();
    }
    unkept.reset(xmlXPathCompile(ToXml(expression)));
    const std::scoped_lock lock(m_mutex);
    if (!unkept || m_kept.size() == kMostKept) return unkept.get();
    return m_kept.try_emplace(expression, std::move(unkept)).first->second.get();
  }

 private:
  static constexpr std::size_t kMostKept = 256;

  thread::Mutex m_mutex;
  std::map<std::string, CompiledExpression, std::less<>> m_kept;
};

CompiledExpressions& Expressions() {
  static CompiledExpressions s_expressions;
  return s_expressions;
}

// As an XPath name without a prefix, which names no namespace.
const char* PlainName(const auto* node) { return node->ns ? nullptr : reinterpret_cast<const char*>(node->name); }

// What results and nodes hold of their document.
struct Document {
  VCPtr<XPathEvaluator> owner;

  IXPathResult* Evaluate(xmlNode* node, const char* expression) const;
  // Evaluate, with the invalid result in place of an exception.
  IXPathResult* TryEvaluate(xmlNode* node, const char* expression) const;
};

class XPathInvalidNode final : public IXPathNode {
 public:
  static IXPathNode* Instance() {
    static Static<XPathInvalidNode> s_invalidNode;
    return s_invalidNode.get();
  }

  IXPathResult* Evaluate(const char*) override { VCIllegalState::Throw("Can't evalute an invalide node."); }
  bool IsValid() const override { return false; }
  IVCString* GetName() override { return nullptr; }
  IXPathNode* GetAttribute(const char*) override { return this; }
  IXPathNode* GetParent() override { return this; }
  IVCString* GetContent() override { return nullptr; }
  IVCList* GetChildren(const char*) override { return MutableList::New(); }
  void VisitChildren(const ChildVisitor&) override {}
  IVCString* StringValue() override { return nullptr; }
  IVCString* DumpNode() override { return nullptr; }
  IVCNumber* NumberValue() override { return nullptr; }
};

class XPathInvalidResult final : public IXPathResult {
 public:
  static IXPathResult* Instance() {
    static Static<XPathInvalidResult> s_invalidResult;
    return s_invalidResult.get();
  }

  IXPathResult* Evaluate(const char*) override { VCIllegalState::Throw("Can't evaluate an invalide result."); }
  bool IsValid() const override { return false; }
  IVCList* GetNodes() override { return MutableList::New(); }
  IXPathNode* GetFirstNode() override { return XPathInvalidNode::Instance(); }
};

// A name and a value, with no place in a document.
class XPathAttr final : public IXPathNode {
 public:
  XPathAttr(const char* name, IVCString* value) : m_name(name), m_value(value) {}

  IXPathResult* Evaluate(const char*) override { return XPathInvalidResult::Instance(); }
  bool IsValid() const override { return true; }
  IVCString* GetName() override { return VCString::FromUTF8(m_name); }
  IXPathNode* GetAttribute(const char*) override { return XPathInvalidNode::Instance(); }
  IXPathNode* GetParent() override { return XPathInvalidNode::Instance(); }
  IVCString* GetContent() override { return StringValue(); }
  IVCList* GetChildren(const char*) override { return MutableList::New(); }
  void VisitChildren(const ChildVisitor&) override {}
  IVCString* StringValue() override { return VCPtr(m_value).AutoRelease(); }
  IVCString* DumpNode() override { VCUnsupportedOperation::Throw("DumpNode can not be called on an attribute"); }
  IVCNumber* NumberValue() override { return Double::ValueOf(m_value->ToDouble()); }

 private:
  // Made into a string only when asked for, which most readers of the value never do.
  const std::string m_name;
  const VCPtr<IVCString> m_value;
};

class XPathNode final : public IXPathNode {
 public:
  XPathNode(const Document& document, xmlNode* node) : m_document(document), m_node(node) {}

  IXPathResult* Evaluate(const char* expression) override { return m_document.TryEvaluate(m_node, expression); }
  bool IsValid() const override { return true; }
  IVCString* GetName() override { return ToString(m_node->name); }

  IXPathNode* GetAttribute(const char* name) override {
    // An attribute of one text, as most are, is read where it lies rather than from xmlGetProp's copy.
    const xmlAttr* attribute = xmlHasProp(m_node, ToXml(name));
    if (!attribute) return XPathInvalidNode::Instance();
    const xmlNode* text = attribute->type == XML_ATTRIBUTE_NODE ? attribute->children : nullptr;
    if (text && text->type == XML_TEXT_NODE && !text->next) return New<XPathAttr>(name, ToString(text->content));
    const XmlText value(xmlGetProp(m_node, ToXml(name)));
    return value ? New<XPathAttr>(name, ToString(value.get())) : XPathInvalidNode::Instance();
  }

  IXPathNode* GetParent() override {
    return m_node->parent ? New<XPathNode>(m_document, m_node->parent) : XPathInvalidNode::Instance();
  }

  IVCString* GetContent() override {
    if (IsText(m_node) && !m_node->next) return ToString(m_node->content);
    if (!IsText(m_node)) return ContentOf(m_node);
    IVCMutableString* content = MutableString::New();
    for (const xmlNode* node = m_node; node; node = node->next) {
      if (node->type != XML_COMMENT_NODE && node->type != XML_PI_NODE) content->Append(ContentOf(node));
    }
    return content->TrimInPlace()->ToString();
  }

  IVCList* GetChildren(const char* name) override {
    IVCMutableList* children = MutableList::New();
    for (xmlNode* child = m_node->children; child; child = child->next) {
      if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, ToXml(name))) {
        children->Add(Make<XPathNode>(m_document, child).get());
      }
    }
    return children;
  }

  void VisitChildren(const ChildVisitor& visit) override {
    if (m_node->type != XML_ELEMENT_NODE) return;
    const auto offer = [&](XPathAxis axis, const char* name, xmlNode* child) {
      if (name) visit(axis, name, [&] { return New<XPathNode>(m_document, child); });
    };
    for (xmlAttr* attribute = m_node->properties; attribute; attribute = attribute->next)
      offer(XPathAxis::kAttribute, PlainName(attribute), reinterpret_cast<xmlNode*>(attribute));
    for (xmlNode* child = m_node->children; child; child = child->next) {
      if (child->type == XML_ELEMENT_NODE)
        offer(XPathAxis::kElement, PlainName(child), child);
      else if (IsText(child))
        offer(XPathAxis::kText, "", child);
    }
  }

  IVCString* StringValue() override { return ToString(XmlText(xmlXPathCastNodeToString(m_node)).get()); }

  IVCString* DumpNode() override {
    const Owned<xmlBuffer, xmlBufferFree> buffer(xmlBufferCreate());
    if (!buffer || xmlNodeDump(buffer.get(), m_node->doc, m_node, 0, 0) < 0) return nullptr;
    return ToString(xmlBufferContent(buffer.get()));
  }

  IVCNumber* NumberValue() override { return Double::ValueOf(xmlXPathCastNodeToNumber(m_node)); }

 private:
  const Document m_document;
  xmlNode* const m_node;
};

class XPathResult final : public IXPathResult {
 public:
  // `object` is null after a malformed expression.
  XPathResult(const Document& document, XPathObject object) : m_document(document), m_object(std::move(object)) {}

  IXPathResult* Evaluate(const char* expression) override {
    const auto set = NodeSet();
    return set.size() == 1 ? m_document.TryEvaluate(ElementOf(set.front()), expression)
                           : XPathInvalidResult::Instance();
  }

  bool IsValid() const override { return true; }

  IVCList* GetNodes() override {
    IVCMutableList* nodes = MutableList::New(NodeSet().size());
    for (xmlNode* node : NodeSet()) nodes->Add(Wrap(node));
    return nodes;
  }

  IXPathNode* GetFirstNode() override {
    return NodeSet().empty() ? XPathInvalidNode::Instance() : Wrap(NodeSet().front());
  }

 private:
  std::span<xmlNode*> NodeSet() const {
    const xmlNodeSet* set = m_object ? m_object->nodesetval : nullptr;
    return set ? std::span(set->nodeTab, set->nodeNr) : std::span<xmlNode*>();
  }

  // The namespace axis selects records of another layout, which belong to the result and not to the document.
  IXPathNode* Wrap(xmlNode* node) const {
    return node->type == XML_NAMESPACE_DECL ? XPathInvalidNode::Instance() : New<XPathNode>(m_document, node);
  }

  // Such a record keeps the element that it was selected on where a namespace keeps the next one.
  static xmlNode* ElementOf(xmlNode* node) {
    return node->type == XML_NAMESPACE_DECL ? reinterpret_cast<xmlNode*>(reinterpret_cast<xmlNs*>(node)->next) : node;
  }

  const Document m_document;
  const XPathObject m_object;
};

IXPathResult* Document::Evaluate(xmlNode* node, const char* expression) const {
  CompiledExpression unkept;
  xmlXPathCompExpr* compiled = Expressions().Find(NotNull(expression), unkept);
  xmlXPathContext* context = owner->Context();
  if (!compiled || !context || xmlXPathSetContextNode(node, context) != 0)
    return New<XPathResult>(*this, XPathObject());
  return New<XPathResult>(*this, XPathObject(xmlXPathCompiledEval(compiled, context)));
}

IXPathResult* Document::TryEvaluate(xmlNode* node, const char* expression) const {
  try {
    return Evaluate(node, expression);
  } catch (...) {
    VCLog::Error("Exception occured during XPath evaluation");
    return XPathInvalidResult::Instance();
  }
}

}  // namespace

std::unique_ptr<char[]> IXPathNode::CStringValue() {
  const IVCString* value = StringValue();
  if (!value) return nullptr;
  const std::string text = value->ToUTF8();
  auto copy = std::make_unique<char[]>(text.size() + 1);
  text.copy(copy.get(), text.size());
  return copy;
}

XPathEvaluator::XPathEvaluator(const char* xml, Confidential confidential)
    : m_document(xml ? ReadDocument(xml, confidential) : nullptr) {}

IXPathResult* XPathEvaluator::Evaluate(const char* expression) {
  if (!IsValid()) return XPathInvalidResult::Instance();
  return Document{this}.Evaluate(xmlDocGetRootElement(m_document.get()), expression);
}

IXPathNode* XPathEvaluator::Root(const char* name) {
  xmlNode* root = m_document ? xmlDocGetRootElement(m_document.get()) : nullptr;
  if (!root || root->ns || !xmlStrEqual(root->name, ToXml(name))) return XPathInvalidNode::Instance();
  return New<XPathNode>(Document{this}, root);
}

// A document that is only walked never needs one, and making it registers every XPath function anew.
xmlXPathContext* XPathEvaluator::Context() {
  if (m_context || !m_document) return m_context.get();
  m_context.reset(xmlXPathNewContext(m_document.get()));
  // Evaluations then reuse the objects and node sets of those before them.
  if (m_context) xmlXPathContextSetCache(m_context.get(), 1, -1, 0);
  return m_context.get();
}

void XPathEvaluator::FreeDocument(xmlDoc* document) { xmlFreeDoc(document); }

void XPathEvaluator::FreeContext(xmlXPathContext* context) { xmlXPathFreeContext(context); }

IVCString* XPath::EvaluateText(IXPathEvaluator* evaluator, const char* expression) {
  IXPathResult* result = NotNull(evaluator)->Evaluate(expression);
  if (!result->IsValid()) return nullptr;
  IXPathNode* first = result->GetFirstNode();
  return first->IsValid() ? first->StringValue() : VCString::Empty();
}

IVCString* XPath::EvaluateText(IXPathEvaluator* evaluator, const IVCString* expression) {
  return EvaluateText(evaluator, NotNull(expression)->UTF8CString());
}

IVCString* XPath::EvaluateTextInXML(const IVCString* xml, const char* expression) {
  return EvaluateText(New<XPathEvaluator>(NotNull(xml)->UTF8CString()), expression);
}

}  // namespace tovi::xml
