#include "foundation/data/json.h"

#include <cmath>

#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using namespace test;
using Json = PooledTest;

std::string Written(IVCType* value) { return Text(VCJSON::Serialize(List::Of({value}))); }

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(Json, ValuesBecomeTheMatchingObjects) {
  const std::pair<const char*, const char*> cases[] = {
      {"12", "Int 12"},
      {"-4294967296", "Int -4294967296"},
      {"9223372036854775807", "Int 9223372036854775807"},
      {"18446744073709551615", "Uint 18446744073709551615"},
      {"1.5", "Double 1.500000"},
      {"0.0", "Int 0"},
      {" true ", "Bool true"},
      {"null", "Nil null"},
      {R"("\u00e9\u0000cut")", "UTF16String é"},
  };
  for (auto [text, expected] : cases) {
    IVCType* value = VCJSON::Parse(Str(text));
    EXPECT_EQ(Text(VCString::Format("%& %@", value, value)), std::string("dovirederuro::data::") + expected);
  }
  EXPECT_EQ(Written(VCJSON::Parse(R"({"a": [1, {"b": []}, "x"], "a": {"c": 2}})"_s)), R"([{"a":[1,{"b":[]},"x"]}])");
}

TEST_F(Json, EitherHalfOfASurrogatePairAloneBecomesAReplacementCharacter) {
  const std::pair<const char*, const char*> kCases[] = {
      {R"({"\uDEAA":"a\uDC00"})", "{\"\uFFFD\":\"a\uFFFD\"}"},
      {R"(["\ud800"])", "[\"\uFFFD\"]"},
      {R"(["a\ud83dx", "\uD83D\u0041"])", "[\"a\uFFFDx\",\"\uFFFDA\"]"},
      {R"({"\ud83d": "\ud83d\ud83d\ude00\ud83d"})", "{\"\uFFFD\":\"\uFFFD😀\uFFFD\"}"},
      {R"(["\\ud800", "\\\ud800"])", "[\"\\\\ud800\",\"\\\\\uFFFD\"]"},
  };
  for (const auto& [text, written] : kCases)
    EXPECT_EQ(Text(VCJSON::Serialize(VCJSON::Parse(Str(text)))), written) << text;
  EXPECT_THAT([] { VCJSON::Parse(R"([\ud800])"_s); }, Raises<VCIllegalArgument>("Bad JSON data"));
}

TEST_F(Json, MalformedOrTooDeepTextIsRefused) {
  for (const std::string& text :
       {{}, {"1 2"}, {"[1,]"}, {"{'a':1}"}, "[1]\0more"s, "123\0"s, Nested(513), std::string(1'000'000, '[')}) {
    EXPECT_THAT([&] { VCJSON::Parse(Str(text)); }, Raises<VCIllegalArgument>("Bad JSON data")) << text.substr(0, 9);
  }
  EXPECT_THAT([] { VCJSON::Parse(nullptr); }, Raises<VCIllegalArgument>("Empty JSON string"));
  EXPECT_EQ(Text(VCJSON::Serialize(VCJSON::Parse(Str(Nested(512))))), Nested(512));
}

TEST_F(Json, ANumberWhoseExponentWouldOverflowIsNoJson) {
  const std::string number = "0.00000000000000000001e-2147483639";
  EXPECT_THAT([&] { VCJSON::Parse(Str(number)); }, Raises<VCIllegalArgument>("Bad JSON data"));
  EXPECT_EQ(Written(Str(number)), "[\"" + number + "\"]");
  EXPECT_EQ(Written(VCJSON::Parse("[1E-999999999, -25e-00000000001, 1e+2]"_s)), "[[0,-2.5,100]]");
}

TEST_F(Json, AStringThatHoldsJsonIsWrittenAsThatValue) {
  const std::pair<std::string, std::string> cases[] = {
      {"7", "7"},
      {"007", R"("007")"},
      {"", R"("")"},
      {R"({ "b": 2.50, "a": null })", R"({"b":2.5,"a":null})"},
      {R"("inner")", R"("inner")"},
      {"é\"\\\n", R"("é\"\\\n")"},
      {"[1] x", R"("[1] x")"},
      {Nested(513), '"' + Nested(513) + '"'},
      {"12\0abc"s, R"("12\u0000abc")"},
      {"a\0b"s, R"("a\u0000b")"},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(Written(Str(text)), "[" + json + "]");
  EXPECT_EQ(Text(VCJSON::Serialize(MutableMap::New()->Set(Str("k\0x"sv), Int::ValueOf(1)))), R"({"k\u0000x":1})");
}

TEST_F(Json, DoublesHaveSixDigitsAndNonFiniteOnesAreNull) {
  IVCList* numbers = List::Of({Double::ValueOf(2), Double::ValueOf(1.0 / 3), Int::ValueOf(-3),
                               Uint::ValueOf(UINT32_MAX), Double::ValueOf(NAN), Double::ValueOf(-INFINITY)});
  EXPECT_EQ(Text(VCJSON::Serialize(numbers)), "[2,0.333333,-3,4294967295,null,null]");
}

TEST_F(Json, WhatHasNoJsonFormIsRefused) {
  EXPECT_THAT([] { VCJSON::Serialize(Bool::True()); },
              Raises<VCIllegalArgument>("Bad type (must be IVCList or IVCMap): dovirederuro::data::Bool"));
  EXPECT_THAT([] { Written(MutableMap::New()->Set(Int::ValueOf(1), "a"_s)); },
              Raises<VCIllegalArgument>("Bad JSON map key type: dovirederuro::data::Int"));
  EXPECT_THAT([] { Written(UTF8::Instance()); },
              Raises<VCIllegalArgument>("Bad JSON object Type: dovirederuro::util::UTF8"));

  IVCMutableList* cycle = MutableList::New();
  EXPECT_THAT([&] { Written(cycle->Add(cycle)); }, Raises<VCIllegalArgument>("Bad JSON data"));
  cycle->SetCount(0);
}

// What a member of the object read in place is, against what the whole reading makes of it.
TEST_F(Json, MembersAreReadInPlaceAsTheWholeReadingWouldMakeThem) {
  const std::pair<std::string, const char*> cases[] = {
      {R"({"a": "x", "a": "y"})", "a"}, {R"({"a\u0000b": "x", "a": "y"})", "a"},
      {R"({"a": "x\u0000cut"})", "a"},  {R"({"a": "caf\u00e9 \uDC00"})", "a"},
      {"{\"a\": \"\xff\xfe\"}", "a"},   {R"({"a": 12})", "a"},
      {R"({"a": true})", "a"},          {R"({"b": "x"})", "a"},
      {R"({"a": {"b": "x"}})", "a"},    {R"({"a": "x\ud800y"})", "a"},
  };
  for (const auto& [text, key] : cases) {
    const VCJSON::Members members = VCJSON::Members::ParseUTF8(text);
    const auto* whole = Cast<IVCMap>(VCJSON::ParseUTF8(text));
    const auto* asText = As<IVCString>(whole->Get(Str(key)));
    const auto* asFlag = As<IVCBool>(whole->Get(Str(key)));
    EXPECT_EQ(members.Text(key), asText ? std::optional(asText->ToUTF8()) : std::nullopt) << text;
    EXPECT_EQ(members.Flag(key), asFlag ? std::optional(asFlag->BoolValue()) : std::nullopt) << text;
    EXPECT_EQ(members.Object(key).has_value(), As<IVCMap>(whole->Get(Str(key))) != nullptr) << text;
  }
  EXPECT_EQ(VCJSON::Members::ParseUTF8(R"({"a": {"b": "x"}})").Object("a")->Text("b"), "x");

  EXPECT_THAT([] { VCJSON::Members::ParseUTF8("{\"a\": 1,}"); }, Raises<VCIllegalArgument>("Bad JSON data"));
  EXPECT_THAT([] { VCJSON::Members::ParseUTF8(Nested(513)); }, Raises<VCIllegalArgument>("Bad JSON data"));
  EXPECT_THAT([] { VCJSON::Members::ParseUTF8("[1]"); }, Raises<VCBadCast>());
}

}  // namespace
}  // namespace tovi
