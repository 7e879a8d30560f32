#include "foundation/xml/xpath.h"

#include <algorithm>
#include <cmath>

#include "foundation/thread/thread.h"
#include "support/foundation_support.h"
#include "support/temp_folder.h"

namespace tovi::xml {
namespace {

using namespace test;
using namespace testing;

struct XPathQuery : PooledTest {
  static IXPathEvaluator* Parse(const std::string& xml) { return New<XPathEvaluator>(xml.c_str()); }

  CapturedLog log;
  IXPathEvaluator* document = Parse("\xEF\xBB\xBF<a><b x='1'>12</b><c><b x='é'/></c><b x='2.5 px'/></a>");
};

TEST_F(XPathQuery, SelectsInDocumentOrderFromWhereItIsAsked) {
  std::vector<std::string> values;
  for (IXPathNode* node : document->Select("c/b | /a/b"))
    values.push_back(Text(node->GetAttribute("x")->StringValue()));
  EXPECT_THAT(values, ElementsAre("1", "é", "2.5 px"));

  IXPathNode* c = document->First("c");
  EXPECT_EQ(Text(c->First("b/@x")->StringValue()), "é");
  EXPECT_EQ(Text(document->First("b/@x")->StringValue()), "1");
  EXPECT_EQ(Text(document->Evaluate("c")->First("b/@x")->StringValue()), "é");
  EXPECT_EQ(Text(c->GetParent()->GetName()), "a");
  EXPECT_EQ(c->GetParent()->GetChildren("b")->Count(), 2);
  EXPECT_FALSE(document->Evaluate("b")->Evaluate(".")->IsValid());
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(XPathQuery, ANamespaceNodeIsEvaluatedFromItsElement) {
  IXPathEvaluator* spaced = Parse("<a xmlns:p='urn:p'><b>in a</b></a>");
  EXPECT_EQ(Text(spaced->Evaluate("namespace::p")->First("b")->StringValue()), "in a");
  EXPECT_EQ(Text(spaced->First("b")->Evaluate("namespace::p")->First(".")->GetName()), "b");
}

TEST_F(XPathQuery, SelectsWhatAnyExpressionSelects) {
  IXPathNode* root = Parse(
                         "<r xmlns:n='n'><a/><a n:c='0'><b c='1'>2<!--b--><![CDATA[3]]><b>4</b></b><n:b>5</n:b></a>"
                         "<?a b?><a c='6'><text>7</text><b>8</b></a></r>")
                         ->First("/r");
  const std::pair<const char*, const char*> kCases[] = {
      {"a/b", R"(<b c="1">2<!--b--><![CDATA[3]]><b>4</b></b>|<b>8</b>|)"},
      {"a/b/text()", "2|<![CDATA[3]]>|8|"},
      {"a/@c", R"( c="6"|)"},
      {"a/b/@c | a/text", R"( c="1"|<text>7</text>|)"},
      {"a[@c]/b | a/b/b", "<b>4</b>|<b>8</b>|"},
      {"a[2]/*[2]", "<n:b>5</n:b>|"},
      {"./a/b/text()", "2|<![CDATA[3]]>|8|"},
      {"a/text", "<text>7</text>|"},
      {"a/c", ""},
      {"a/@c/text()", ""},
      {"a[", ""},
  };
  for (const auto& [path, markup] : kCases) {
    std::string dump;
    for (IXPathNode* node : tovi::Each<IXPathNode>(root->Evaluate(path)->GetNodes()))
      dump += Text(node->DumpNode()) + "|";
    EXPECT_EQ(dump, markup) << path;
  }
}

TEST_F(XPathQuery, ReadsItsTextAsUtf8WhateverItDeclares) {
  for (const char* declaration :
       {"", "<?xml version='1.0' encoding='UTF-8'?>", "<?xml version='1.0' encoding='ISO-8859-1'?>",
        "<?xml version='1.0' encoding='UTF-16'?>"}) {
    IXPathEvaluator* parsed = Parse(std::string(declaration) + "<a x='\xC3\xA9'>\xE2\x82\xAC</a>");
    ASSERT_TRUE(parsed->IsValid()) << declaration;
    EXPECT_EQ(Text(XPath::EvaluateText(parsed, "/a")), "\xE2\x82\xAC") << declaration;
    EXPECT_EQ(Text(XPath::EvaluateText(parsed, "/a/@x")), "\xC3\xA9") << declaration;
  }
  EXPECT_FALSE(Parse("<a>\xC3</a>")->IsValid());
}

TEST_F(XPathQuery, ANodeGivesItsValueAsNumberTextOrMarkup) {
  IXPathNode* b = document->First("b");
  IXPathNode* attribute = document->First("b[2]")->GetAttribute("x");
  EXPECT_EQ(b->NumberValue()->DoubleValue(), 12);
  EXPECT_TRUE(std::isnan(document->First("c")->NumberValue()->DoubleValue()));
  EXPECT_EQ(attribute->NumberValue()->DoubleValue(), 2.5);
  EXPECT_STREQ(b->CStringValue().get(), "12");
  EXPECT_EQ(Text(b->DumpNode()), R"(<b x="1">12</b>)");
  EXPECT_EQ(Text(b->First("@x")->DumpNode()), R"( x="1")");
  EXPECT_THAT([&] { attribute->DumpNode(); }, Raises<VCUnsupportedOperation>());
}

TEST_F(XPathQuery, WhatIsMissingOrMalformedChainsToNull) {
  for (const char* expression : {"missing", "b[", "count(b)"}) {
    EXPECT_TRUE(document->Evaluate(expression)->IsValid());
    EXPECT_EQ(document->First(expression)->GetAttribute("x")->GetParent()->StringValue(), nullptr);
    EXPECT_EQ(Text(XPath::EvaluateText(document, expression)), "");
  }
  EXPECT_FALSE(document->First("b")->GetAttribute("y")->IsValid());
  EXPECT_THAT([&] { document->First("missing")->Evaluate("."); },
              Raises<VCIllegalState>("Can't evalute an invalide node."));

  for (const char* xml : {"<a>", "", static_cast<const char*>(nullptr)}) {
    auto* invalid = New<XPathEvaluator>(xml);
    EXPECT_FALSE(invalid->IsValid());
    EXPECT_EQ(XPath::EvaluateText(invalid, "/a"), nullptr);
    EXPECT_THAT([&] { invalid->Evaluate("/a")->Evaluate("."); },
                Raises<VCIllegalState>("Can't evaluate an invalide result."));
  }
  EXPECT_EQ(Text(XPath::EvaluateTextInXML(Str("<a><Id>x</Id></a>"), "//Id")), "x");
}

TEST_F(XPathQuery, ANodeKeepsItsDocumentAlive) {
  VCPtr<IXPathNode> node;
  {
    PoolScope pool;
    node = Parse("<a><b>kept</b></a>")->First("b");
  }
  EXPECT_EQ(Text(node->First("/a")->StringValue()), "kept");
}

TEST_F(XPathQuery, NodesWithoutANameAreNodesToo) {
  IXPathEvaluator* cdata = Parse("<a><![CDATA[<x>]]></a>");
  for (IXPathNode* node : {cdata->First("text()"), cdata->First("/"), cdata->First(".")->GetParent()}) {
    EXPECT_EQ(Text(node->GetName()), "");
    EXPECT_EQ(Text(node->GetContent()), "<x>");
  }
}

TEST_F(XPathQuery, ContentRunsOnThroughSiblingsWithoutCommentsAndInstructions) {
  const std::pair<const char*, const char*> kCases[] = {
      {"<a> alone </a>", " alone "},
      {"<a>\n <![CDATA[x<y]]>\n</a>", "x<y"},
      {"<a><![CDATA[x]]>y </a>", "xy"},
      {"<a> one<!-- not this --><?nor this?> <b>two<!-- nor this --></b> </a>", "one two"},
  };
  for (const auto& [xml, content] : kCases) EXPECT_EQ(Text(Parse(xml)->First("text()")->GetContent()), content);
}

TEST_F(XPathQuery, TheParsersComplaintsAreLoggedOnAnyThreadAndNeverTakenForAFormat) {
  Thread::Create([] { Parse("<a>%@ %s %n %&</b>"); })->Join();
  EXPECT_THAT(log.Lines(), AllOf(testing::Each(StartsWith("ERROR XPATH ")), Contains(HasSubstr("%@ %s %n %&"))));
}

TEST_F(XPathQuery, ADocumentFullOfErrorsDoesNotFloodTheLog) {
  Parse("<a>" + std::string(2000, '&') + "</a>");
  EXPECT_THAT(log.Lines().size(), Lt(200u));
  Parse("<a>the next one</b>");
  EXPECT_THAT(log.Lines(), Contains(HasSubstr("the next one")));
}

TEST_F(XPathQuery, NeverReadsAnExternalEntityOrDtd) {
  const TempFolder folder;
  const auto url = [&](const char* name, const char* bytes) {
    std::string path = "file:///" + folder.Write(name, bytes);
    std::ranges::replace(path, '\\', '/');
    return path;
  };
  const std::string text = url("text", "secret");
  const std::string dtd = url("dtd", "<!ENTITY e 'secret'>");
  for (const std::string& doctype :
       {"[<!ENTITY e SYSTEM '" + text + "'>]", "SYSTEM '" + dtd + "'", "[<!ENTITY % p SYSTEM '" + dtd + "'>%p;]"}) {
    IXPathEvaluator* parsed = Parse("<!DOCTYPE a " + doctype + "><a>&e;</a>");
    EXPECT_THAT(Text(XPath::EvaluateText(parsed, "/a")), Not(HasSubstr("secret"))) << doctype;
  }
}

TEST_F(XPathQuery, ExpandsItsOwnEntitiesUnlessTheyWouldFillTheMemory) {
  const auto parse = [](int references, const char* before, const char* after) {
    std::string xml = "<!DOCTYPE a [<!ENTITY long '" + std::string(100'000, 'x') + "'><!ENTITY e '&long;'>]>" + before;
    while (references--) xml += "&e;";
    return Parse(xml + after);
  };
  for (const auto& [before, after] : {std::pair("<a><b>", "</b></a>"), {"<a><b c='", "'/></a>"}}) {
    EXPECT_EQ(XPath::EvaluateText(parse(2, before, after), "b[not(@c)] | b/@c")->Length(), 200'000) << before;
    EXPECT_FALSE(parse(200, before, after)->IsValid()) << before;
  }
}

}  // namespace
}  // namespace tovi::xml
