#include <set>

#include "core/events/event.h"
#include "core/service/enum_names.h"
#include "core/service/vantrell_exception.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;

std::string Thrown(const auto& action) {
  try {
    action();
    return "nothing";
  } catch (const VantrellException& exception) {
    return std::to_string(exception.GetErrorCode()) + " " + Text(exception.GetMessage());
  }
}

TEST(ContractCheck, ThrowsItsCodeAndFormatsOnlyWhenItFails) {
  EXPECT_EQ(Thrown([] { ThrowUnless(false, 38, "%s is %d", "x", 7); }), "38 x is 7");
  EXPECT_EQ(Thrown([] { ThrowInvalidParam("no %@", "id"_s); }), "24 no id");
  EXPECT_EQ(Thrown([] { ThrowUnless(true, 38, "%d lacks its argument"); }), "nothing");
}

TEST(EnumNames, NameKnownValuesAndMarkTheOthers) {
  const std::pair<const char*, const char*> cases[] = {
      {ErrorCodeName(0), "VantrellErrorCode_success"},
      {ErrorCodeName(41), "VantrellErrorCode_PlayerAllocationFailed"},
      {ErrorCodeName(56), "VantrellErrorCode_asyncEvalScriptCallbackNotFound"},
      {ErrorCodeName(11), "VantrellErrorCode_unknown"},
      {ErrorCodeName(40), "VantrellErrorCode_unknown"},
      {RequestStatusName(3), "VantrellRequestDenied"},
      {RequestStatusName(-1), "VantrellRequestResultUnknown"},
      {StateChangeName(2), "VantrellGoOffline"},
      {StateChangeName(5), "VantrellStateChange_lastValue"},
      {WindowTypeName(64), "Dashboard"},
      {WindowTypeName(3), "VantrellWindowType_lastValue"},
      {GradientTypeName(1), "VantrellGradientType_lastValue"},
      {ColorTypeName(1), "VantrellColorType_RGB"},
      {AntialiasLevelName(3), "VantrellAntialiasLevel_lastValue"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_STREQ(actual, expected);
}

TEST(EnumNames, AreReadExactly) {
  EXPECT_EQ(StateChangeFromName("VantrellReskin"), 4);
  EXPECT_EQ(StateChangeFromName("vantrellreskin"), INT32_MAX);
  EXPECT_EQ(StateChangeFromName(nullptr), INT32_MAX);
  EXPECT_EQ(WindowTypeFromString("Modeless"), 4);
  EXPECT_EQ(WindowTypeFromString("panel"), INT32_MAX);

  EXPECT_EQ(event::EventScopeFromName("GLOBAL"), 0);
  EXPECT_EQ(event::EventScopeFromName("APPLICATION"), 1);
  EXPECT_THROW(event::EventScopeFromName("global"), event::EventScopeException);
  EXPECT_THROW(event::EventScopeFromName(nullptr), event::EventScopeException);
  EXPECT_THROW(event::EventScopeName(2), event::EventScopeException);
}

TEST(EventIds, NumberEveryBuiltInTypeOnceAndSkipTheReservedId) {
  std::set<int> ids;
  for (const auto& [type, id] : event::GetEventIdTable()) ids.insert(id);
  EXPECT_EQ(ids.size(), 26u);
  EXPECT_FALSE(ids.contains(20));
  EXPECT_EQ(event::GetEventIdTable().at("com.corlo.tovi.events.flyoutMenuOpened"), 25);
}

}  // namespace
}  // namespace tovi
