#include "system/html/panel_fixture.h"

namespace test {
namespace {

class SignedLoading : public PanelFixture {
 protected:
  SignedLoading() { host.data.hostOption13 = false; }
};

TEST_F(SignedLoading, AnExtensionLoadsOnlyWhileItIsAsItWasSigned) {
  host.folder.Copy(VANTRELL_BINARY_DIR "/fixtures/signed-bundle", "extensions/signed");
  const std::string page = host.folder.Read("extensions/signed/index.html");
  Start({"unsigned"});

  host.folder.Write("extensions/signed/index.html", page + " ");
  for (const std::string id : {"signed", "unsigned"}) {
    EXPECT_EQ(VantrellLoadExtension(id.c_str()), VantrellErrorCode_invalidSignature) << id;
    EXPECT_THAT(host.Log(), HasSubstr("Signature verification failed for extension " + id));
  }
  EXPECT_THAT(RunningEngines(), IsEmpty());
  EXPECT_THAT(host.GetPanel.calls, IsEmpty());

  host.folder.Write("extensions/signed/index.html", page);
  EXPECT_EQ(VantrellLoadExtension("signed"), 0);
  EXPECT_THAT(RunningEngines(), SizeIs(1));

  ASSERT_EQ(VantrellUnloadExtension("signed"), 0);
  host.folder.Write("extensions/signed/added.js", "");
  EXPECT_EQ(VantrellLoadExtension("signed"), VantrellErrorCode_invalidSignature);
}

TEST_F(SignedLoading, InDebugModeAnUnsignedExtensionLoadsAndItsEngineIsToldSo) {
  host.registry.Set(FakeHost::kPreferencesKey, L"PlayerDebugMode", L"1");
  Start({"unsigned"});
  EXPECT_EQ(Page::Open("unsigned").Run("engine.commandLine[14]"), "100");
}

}  // namespace
}  // namespace test
