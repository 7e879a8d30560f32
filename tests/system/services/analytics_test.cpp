#include "services_fixture.h"
#include "support/page.h"

namespace test {
namespace {

class Analytics : public Test {
 protected:
  void SetOptIn(const wchar_t* text) { host.registry.Set(L"Software\\Corlo\\CommonFiles\\Usage\\XQ", L"OptIn", text); }

  StandIn analytics{kAnalyticsLibrary};
  TestHost host;
};

TEST_F(Analytics, SendsNothingUnlessTheUserHasOptedIn) {
  for (const wchar_t* text : {L"", L"0", L"1 ", L"true"}) {
    SetOptIn(text);
    ASSERT_EQ(host.Setup(), 0);
    VantrellTerminate();
  }
  EXPECT_THAT(analytics.Calls(), IsEmpty());
}

TEST_F(Analytics, DescribesTheHostInASessionThatEndsWithTheLibrary) {
  SetOptIn(L"1");
  host.data.appVersion = "3.1";
  host.data.locale = "de_DE";
  host.data.userInterfaceLocale = nullptr;
  ASSERT_EQ(host.Setup(), 0);
  VantrellLoadExtension("unknown");
  VantrellTerminate();
  EXPECT_THAT(
      analytics.Calls(),
      ElementsAre(AllOf(StartsWith("UTInitialize(XQ, 1, "), ContainsRegex("bin\\\\?\\)")),
                  "UTStartSession(XQ, TOVI, 5.0)", "UTNewDataGroup(TOVI, HostEnvironment, HostEnvironmentInfo)",
                  "UTAddToGroup(1, appName, TEST)", "UTAddToGroup(1, appVersion, 3.1)",
                  "UTAddToGroup(1, locale, de_DE)", "UTAddToGroup(1, userInterfaceLocale, de_DE)", "UTCloseSession()"));
}

TEST_F(Analytics, DescribesOpenedExtensionsFromTheMomentOfOptingIn) {
  host.Install(PageManifest("a").Menu("Notes"));
  ASSERT_EQ(host.Setup(), 0);
  SetOptIn(L"1");
  Page::Open("a");
  EXPECT_THAT(analytics.Calls(), ElementsAre(_, _, "UTNewDataGroup(TOVI, Extension, ExtensionInfo)",
                                             "UTAddToGroup(1, id, a)", "UTAddToGroup(1, name, Notes)",
                                             "UTAddToGroup(1, type, HTML)", "UTAddToGroup(1, windowType, Panel)"));
}

}  // namespace
}  // namespace test
