#include <thread>

#include "foundation/system/sys_error.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;
using dovirederuro::impl::VCLiteral;
using Strings = PooledTest;

TEST_F(Strings, EveryRepresentationOfATextIsEqualAndHashesAlike) {
  const std::pair<IVCString*, uint32_t> cases[] = {{""_s, 0},
                                                   {"a"_s, 0x426},
                                                   {"extensionId"_s, 0xEFCC9B95},
                                                   {"com.corlo.tovi.events.ExtensionLoaded"_s, 0xE8119168}};
  for (auto [literal, hash] : cases) {
    for (IVCString* other :
         std::initializer_list<IVCString*>{literal, VCString::Copy(literal), literal->MutableCopy()}) {
      EXPECT_TRUE(literal->Equals(other) && other->Equals(literal)) << Text(literal);
      EXPECT_EQ(other->Hash(), hash) << Text(literal);
      EXPECT_EQ(other->FullHash(), literal->FullHash()) << Text(literal);
      EXPECT_EQ(other->UTF16(), literal->ToUTF16());
    }
  }
  EXPECT_FALSE(Str("12345678x12345678")->Equals("12345678y12345678"_s));
  EXPECT_FALSE("1"_s->Equals(Int::ValueOf(1)));
  EXPECT_FALSE("1"_s->Equals(nullptr));
}

TEST_F(Strings, SearchAndCut) {
  EXPECT_EQ("abcbc"_s->Find("bc"_s), (VCRange{1, 2}));
  EXPECT_EQ("abc"_s->Find(""_s), (VCRange{0, 0}));
  EXPECT_FALSE(""_s->Find(""_s).Found());
  EXPECT_FALSE("abc"_s->Find("cd"_s).Found());
  EXPECT_TRUE("abc"_s->StartsWith("ab"_s) && "abc"_s->EndsWith("bc"_s) && !"c"_s->EndsWith("bc"_s));
  EXPECT_THAT(Texts("a,,b,"_s->Split(","_s)), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Texts(""_s->Split(","_s)), ElementsAre(""));
  EXPECT_THAT(Texts("ab"_s->Split(""_s)), ElementsAre("ab"));
  EXPECT_EQ(Text("abc"_s->SubstringFrom(1)), "bc");
  EXPECT_THAT([] { "abc"_s->SubstringFrom(4); }, Raises<VCOutOfRange>());
  EXPECT_THAT([] { "abc"_s->CharAt(3); }, Raises<VCOutOfRange>());
  EXPECT_THAT([] { "abc"_s->StartsWith(nullptr); }, Raises<VCNullPtr>());
}

TEST_F(Strings, TrimAndLowerCase) {
  IVCString* plain = Str("a b");
  EXPECT_EQ(plain->Trim(), plain);
  EXPECT_EQ(Text(Str(" \t a b\r\n")->Trim()), "a b");
  EXPECT_EQ(Text(Str("  ")->Trim()), "");
  EXPECT_EQ(Text(Str("ÄbC")->ToLowerCase()), "äbc");
}

TEST_F(Strings, OnlyTheCheckedConversionsRefuseATextThatIsNoNumber) {
  EXPECT_EQ(" -12px"_s->IntValue(), -12);
  EXPECT_EQ("ff"_s->IntValueBase(16), 255);
  EXPECT_EQ("2.5%"_s->DoubleValue(), 2.5);
  EXPECT_EQ("x"_s->IntValue(), 0);
  EXPECT_EQ("x"_s->ToDouble(), 0);
  EXPECT_THAT([] { "x"_s->IntValueBase(10); }, Raises<VCSysError>(StartsWith("strtol() failed <")));
  EXPECT_THAT([] { "x"_s->DoubleValue(); }, Raises<VCSysError>(StartsWith("strtod() failed <")));
}

TEST_F(Strings, EncodingStopsAtWhatDoesNotFitOrConvert) {
  char buffer[4];
  EXPECT_FALSE(Str("a€")->GetCString(buffer, sizeof buffer, UTF8::Instance()));
  EXPECT_STREQ(buffer, "a");
  EXPECT_FALSE("abcd"_s->GetCString(buffer, sizeof buffer, UTF8::Instance()));
  EXPECT_STREQ(buffer, "abc");
  EXPECT_TRUE(""_s->GetCString(buffer, 1, UTF8::Instance()));
  EXPECT_THAT([] { Str("é")->CString(ASCII::Instance()); }, Raises<VCException>("IVCString::CString failed"));
  // A character cut short is the same at the end as in the middle.
  EXPECT_EQ(Text(VCString::FromUTF8("a\xE2\x82z")), "a\uFFFDz");
  EXPECT_EQ(Text(VCString::FromUTF8("a\xE2\x82")), "a\uFFFD");
  // Plain ASCII bytes are units of their own only where the encoding says so.
  EXPECT_EQ(Text(VCString::FromBytes("a\0b", 3, UTF8::Instance())), std::string("a\0b", 3));
  EXPECT_EQ(Text(VCString::FromBytes("a\0b\0", 4, UTF16::Instance())), "ab");
  EXPECT_EQ(Text(VCString::URLEncode("a b~é/", true)), "a+b~%c3%a9%2f");
  EXPECT_EQ(Text(VCString::URLEncode("a b", false)), "a%20b");
}

TEST_F(Strings, AMutableStringIsEditedInPlace) {
  IVCMutableString* text = " hello "_s->MutableCopy();
  text->TrimInPlace()->Insert(0, "<"_s)->AppendFormat("%d>", 1)->Replace(1, 4, "L"_s)->Delete(2, 1);
  text->InsertSubstring(1, "xyz"_s, 1, 1)->InsertUTF16Z(0, L"!");
  EXPECT_EQ(Text(text), "!<yL1>");
  EXPECT_THAT([&] { text->Insert(7, "x"_s); }, Raises<VCOutOfRange>());
  EXPECT_THAT([] { MutableString::New(-1); }, Raises<VCIllegalArgument>("size < 0"));

  EXPECT_EQ(text->SetString("a-a-b"_s)->ReplaceAll("a"_s, "aa"_s), 2);
  EXPECT_EQ(Text(text), "aa-aa-b");
}

TEST_F(Strings, AMutableStringOfAnyLengthCanTakeItselfAndBeDetached) {
  IVCMutableString* text = MutableString::New();
  for (const int doublings : {2, 7, 8, 14}) {
    std::string expected = "ab";
    text->Append("ab"_s);
    for (int i = 0; i < doublings; ++i) {
      text->Insert(1, text);
      expected.insert(1, expected);
    }
    const auto copy = VCPtr<IVCString>::InitClone(text);
    EXPECT_EQ(text->ToString()->UTF16(), std::wstring(expected.begin(), expected.end()));
    EXPECT_TRUE(text->IsEmpty());
    EXPECT_EQ(Text(copy), expected);
  }
}

TEST_F(Strings, EveryThreadGetsTheSameLiteral) {
  static constexpr char kText[] = "shared by threads";
  IVCString* found[4] = {};
  {
    std::vector<std::jthread> threads;
    for (IVCString*& slot : found) threads.emplace_back([&] { slot = VCLiteral::Get(kText, sizeof kText - 1); });
  }
  EXPECT_THAT(found, testing::Each("shared by threads"_s));
}

TEST(LiteralDeathTest, OverrunningTheCacheEndsTheProcess) {
  static const std::string kText(769, 'x');
  EXPECT_DEATH(for (int length = 1; length <= 769; ++length) VCLiteral::Get(kText.c_str() + 769 - length, length),
               "Literal Cache overrun!");
}

}  // namespace
}  // namespace tovi
