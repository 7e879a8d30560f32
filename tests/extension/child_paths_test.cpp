/*
 * Asks a ChildPaths set for several paths in one walk over an XML tree and checks the result
 * against the XPath evaluator, which serves as the reference for each path. Both sides are dumped
 * to text, so nodes are compared by content and order, not by address.
 */
#include "extension/child_paths.h"

#include "support/foundation_support.h"

namespace tovi::extension {
namespace {

using namespace test;
using xml::IXPathNode;

// The bar after each node keeps two lists apart that would otherwise join to the same text.
std::string Dump(const std::vector<IXPathNode*>& nodes) {
  std::string dump;
  for (IXPathNode* node : nodes) dump += Text(node->DumpNode()) + "|";
  return dump;
}

std::string Dump(const IVCList* nodes) {
  std::vector<IXPathNode*> all;
  for (IXPathNode* node : Each<IXPathNode>(nodes)) all.push_back(node);
  return Dump(all);
}

struct ChildPathsTest : PooledTest {};

TEST_F(ChildPathsTest, OneWalkSelectsWhatEachPathSelectsAsAnExpression) {
  IXPathNode* root =
      New<xml::XPathEvaluator>(
          "<r xmlns:n='n'><a/><a n:c='0' c='1'><b c='2'>3<!--b--><![CDATA[4]]><b>5</b></b><n:b>6</n:b>&#55;</a>"
          "<?a b?><a c='8'><text>9</text><b/><b>10</b></a><n:a><b>11</b></n:a></r>")
          ->First("/r");
  // The paths overlap on purpose: "a/b" is a match and also leads to "a/b/b", "a/text" is an
  // element but "a/text()" is text, and "a/c" finds nothing although "a/@c" does.
  const std::vector<std::string_view> paths = {"a/b",   "a/b/text()", "a/@c", "a/b/@c", "a/text",
                                               "a/b/b", "a/text()",   "a/c",  "a"};
  const ChildPaths asked(paths);
  const FoundNodes found(root, asked);
  for (const std::string_view path : paths) {
    const std::string expression(path);
    EXPECT_EQ(Dump(found.All(path)), Dump(root->Evaluate(expression.c_str())->GetNodes())) << expression;
    IXPathNode* first = root->First(expression.c_str());
    // For no match the evaluator gives an invalid node and FoundNodes a null pointer, so both are
    // brought to null before they are compared.
    EXPECT_EQ(Text(found.First(path) ? found.First(path)->DumpNode() : nullptr),
              Text(first->IsValid() ? first->DumpNode() : nullptr))
        << expression;
  }
  // A path that was not among those asked for gives null.
  EXPECT_EQ(found.First("b"), nullptr);
}

}  // namespace
}  // namespace tovi::extension
