#include <libxml/parser.h>

#include <regex>

#include "foundation/util/base64.h"
#include "foundation/util/bounded_copy.h"
#include "foundation/util/uuid.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/invoke_xml.h"
#include "support/foundation_support.h"

namespace tovi::xml {
namespace {

using namespace test;
using namespace testing;

using Invoke = PooledTest;

// What XML 1.0 cannot hold, between two letters.
const std::string kUnwritable[] = {
    {"a\0z", 3}, "a\x01z", "a\x0Bz", "a\x1Fz", "a\xEF\xBF\xBEz", "a\xEF\xBF\xBFz", "a\xED\xA0\x80z", "a\xED\xBF\xBFz",
};
constexpr char kReplaced[] = "a\uFFFDz";

bool IsWellFormed(const std::string& xml) {
  xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlFreeDoc(document);
  return document;
}

TEST_F(Invoke, ReadsTheNameAndTheArgumentsInOrder) {
  std::string name;
  std::vector<std::string> arguments;
  EXPECT_EQ(InvokeXML::Parse(R"(<invoke name="call"><arguments><array><property><string>a &amp; é</string></property>)"
                             "<property><null/></property><property><string>b</string></property></array></arguments>"
                             "</invoke>",
                             name, arguments),
            0);
  EXPECT_EQ(name, "call");
  EXPECT_THAT(arguments, ElementsAre("a & é", "", "b"));
  EXPECT_EQ(InvokeXML::Parse("<invoke name='bare'/>", name, arguments), 0);
}

TEST_F(Invoke, FillsNothingFromWhatIsNoRequest) {
  const CapturedLog log;
  for (const char* xml : {"<invoke name='a'>", "<other name='a'/>",
                          "<invoke><arguments><array><property><null/></property></array></arguments></invoke>"}) {
    std::string name = "untouched";
    std::vector<std::string> arguments;
    EXPECT_EQ(InvokeXML::Parse(xml, name, arguments), 1) << xml;
    EXPECT_EQ(name, "untouched");
    EXPECT_THAT(arguments, IsEmpty());
  }
}

TEST_F(Invoke, BuildsRequestsWithTheirValuesEscaped) {
  EXPECT_EQ(InvokeXML::BuildLoadExtension(),
            R"(<invoke name="loadExtension" returntype="xml"><arguments></arguments></invoke>)");
  EXPECT_EQ(InvokeXML::BuildRequest("caf\u00e9 \"\u20ac\"", ""),
            "<invoke name=\"caf\u00e9 &quot;\u20ac&quot;\" returntype=\"xml\"><arguments></arguments></invoke>");
  EXPECT_EQ(
      InvokeXML::BuildUnloadExtension("<x>"),
      R"(<invoke name="unloadExtension" returntype="xml"><arguments><string>&lt;x&gt;</string></arguments></invoke>)");
  EXPECT_EQ(
      InvokeXML::BuildFlyoutMenuClick("a&b", "it's", "Save & Close"),
      R"(<invoke name="ExtensionEventHandler_2_0" returntype="xml"><arguments><string>a&amp;b</string>)"
      "<string>VantrellFlyoutMenuClick</string><object>"
      R"(<property id="menuItemId"><string>it&apos;s</string></property>)"
      R"(<property id="menuItemName"><string>Save &amp; Close</string></property></object></arguments></invoke>)");
}

TEST_F(Invoke, AnAttributeValueKeepsItsTabsAndLineBreaksThroughAReader) {
  const std::string text = "a\tb\nc\r\nd \"e\"";
  std::string name;
  std::vector<std::string> arguments;
  ASSERT_EQ(InvokeXML::Parse(InvokeXML::BuildRequest(text, "").c_str(), name, arguments), 0);
  EXPECT_EQ(name, text);
  EXPECT_EQ(VCString::EscapeXMLAttribute(text), "a&#9;b&#10;c&#13;&#10;d &quot;e&quot;");
}

TEST_F(Invoke, RequestsAreWellFormedWhateverTheyCarry) {
  for (const std::string& text : kUnwritable) {
    for (const std::string& request :
         {InvokeXML::BuildUnloadExtension(text), InvokeXML::BuildFlyoutMenuClick(text, text, text),
          InvokeXML::BuildEventHandlerCall({text}, "")}) {
      EXPECT_TRUE(IsWellFormed(request)) << request;
      EXPECT_THAT(request, HasSubstr(kReplaced));
    }
    std::string name;
    std::vector<std::string> arguments;
    EXPECT_EQ(InvokeXML::Parse(InvokeXML::BuildRequest(text, "").c_str(), name, arguments), 0);
    EXPECT_EQ(name, kReplaced);
  }
}

using TextHelpers = PooledTest;

TEST_F(TextHelpers, EscapingWritesMarkupAsReferencesAndWhatXmlCannotHoldAsReplacements) {
  // The low byte of U+013C is that of "<".
  EXPECT_EQ(Text(VCString::EscapeXML(Str("a<b & \"c\">'ļ\n\r\t\x7F\U0001F600"))),
            "a&lt;b &amp; &quot;c&quot;&gt;&apos;ļ\n&#13;\t\x7F\U0001F600");
  EXPECT_EQ(VCString::EscapeXML("it's \"café\" <b> & €"), "it&apos;s &quot;café&quot; &lt;b&gt; &amp; €");
  for (const std::string& text : kUnwritable) EXPECT_EQ(VCString::EscapeXML(text), kReplaced);
  for (const char* cut : {"a\xC3", "a\xE2\x82", "a\xF0\x9F\x98"}) EXPECT_EQ(VCString::EscapeXML(cut), "a\uFFFD") << cut;
  for (const wchar_t* units : {L"a\xD800z", L"a\xDC00z"})
    EXPECT_EQ(Text(VCString::EscapeXML(VCString::FromUTF16(units))), kReplaced);
}

TEST_F(TextHelpers, Base64IsAppendedInLinesOf72) {
  IVCMutableString* code = Str(">")->MutableCopy();
  EXPECT_FALSE(VCBase64::Encode(nullptr, code));
  EXPECT_TRUE(VCBase64::Encode("", code));
  EXPECT_TRUE(VCBase64::Encode("abcd", code));
  EXPECT_EQ(Text(code), ">YWJjZA==");

  EXPECT_TRUE(VCBase64::Encode(std::string(60, '\xFF').c_str(), code->Clear()));
  EXPECT_EQ(Text(code), std::string(72, '/') + "\r\n" + std::string(8, '/'));

  const std::string large(100'001, 'x');
  EXPECT_TRUE(VCBase64::Encode(large.c_str(), code->Clear()));
  EXPECT_EQ(VCBase64::Decode(Text(code)), large);
}

TEST_F(TextHelpers, Base64DecodingSkipsWhatIsNoDigitAndAllocatesOnlyWhatItNeeds) {
  const std::pair<const char*, std::string> kCases[] = {
      {"", ""},
      {"Y", ""},
      {"YQ==", "a"},
      {"YWI", "ab"},
      {"YW Jj", "abc"},
      {"Y{W\xC3Jj\r\n", "abc"},
      {"AP8A", {"\0\xFF\0", 3}},
  };
  for (const auto& [code, bytes] : kCases) {
    const std::string decoded = VCBase64::Decode(code);
    EXPECT_EQ(decoded, bytes) << code;
    EXPECT_LT(decoded.capacity(), 64u);
  }
}

TEST_F(TextHelpers, UuidsAreOfVersion4AndDiffer) {
  const std::string uuid = Text(VCUUID::Generate().get());
  EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << uuid;
  EXPECT_NE(Text(VCUUID::Generate().get()), uuid);
}

TEST_F(TextHelpers, ABoundedCopyAlwaysEndsWithinItsBuffer) {
  const struct {
    std::size_t size;
    const char* source;
    std::size_t count;
    int result;
    const char* copied;
  } kCases[] = {
      {3, "ab", 9, 0, "ab"}, {3, "abc", 9, -2, "ab"}, {3, "abc", 3, -2, "ab"},  {3, "abc", 2, 0, "ab"},
      {3, "abc", 0, 0, ""},  {3, nullptr, 1, -1, ""}, {0, "a", 1, -1, "....."},
  };
  for (const auto& [size, source, count, result, copied] : kCases) {
    char buffer[] = ".....";
    EXPECT_EQ(CopyStringBounded(buffer, size, source, count), result);
    EXPECT_STREQ(buffer, copied);
    EXPECT_EQ(buffer[size], '.');
  }
  EXPECT_EQ(CopyStringBounded(nullptr, 0, "a", 0), 0);
  EXPECT_EQ(CopyStringBounded(nullptr, 0, "a", 1), -1);
}

}  // namespace
}  // namespace tovi::xml
