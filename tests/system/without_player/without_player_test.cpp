#include <gmock/gmock.h>

#include "support/extension_calls.h"
#include "support/page.h"
#include "support/test_host.h"

namespace test {
namespace {

using namespace testing;

TEST(WithoutThePlayerLibrary, HtmlPanelsWorkAndPlayerOperationsAreRefused) {
  TestHost host;
  host.data.pymVersion = "3.4";
  host.Install(PageManifest("page"));
  host.Install(MovieManifest("movie"));
  ASSERT_EQ(host.Setup(), 0);
  ASSERT_EQ(GetModuleHandleW(L"crlopym.dll"), nullptr);

  EXPECT_EQ(Page::Open("page").Run("vantrell.invokeSync('getBundleId')"), "page");
  EXPECT_EQ(VantrellUnloadExtension("page"), 0);

  const char* answer = "untouched";
  const std::string request = CallRequest("VantrellGetLumenoOptInState", {"Version 2.0", "movie"});
  EXPECT_EQ(VantrellLoadExtension("movie"), VantrellErrorCode_internalError);
  EXPECT_EQ(VantrellUnloadExtension("movie"), VantrellErrorCode_internalError);
  EXPECT_EQ(VantrellExtensionCall("movie", request.c_str(), &answer), VantrellErrorCode_internalError);
  EXPECT_EQ(answer, nullptr);

  char path[VANTRELL_DUMP_PATH_SIZE];
  ASSERT_EQ(VantrellDumpInstallationInfo(path), 0);
  EXPECT_THAT(host.folder.Read("temp/ZAV6-TEST-dump.log"),
              AllOf(HasSubstr("API Version:13"), Not(HasSubstr("PYM Information")), Not(HasSubstr("StageManager"))));
}

}  // namespace
}  // namespace test
