#include <filesystem>
#include <fstream>
#include <regex>

#include "support/extension_calls.h"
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

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(SignedLoading, AStartOnExtensionThatFailsItsCheckKeepsNoEventAndIsTriedAgainOnlyOnceItsFolderChanges) {
  // One that was never signed, and a signed one whose manifest was changed afterwards.
  const std::filesystem::path folders[] = {
      host.Install(PageManifest("unsigned").StartOn("wake")),
      host.folder.Copy(VANTRELL_BINARY_DIR "/fixtures/signed-bundle", "extensions/signed")};
  const std::string manifest = host.folder.Read("extensions/signed/tovi/manifest.xml");
  host.folder.Write("extensions/signed/tovi/manifest.xml",
                    std::regex_replace(manifest, std::regex("<UI>"),
                                       "<Lifecycle><StartOn><Event>wake</Event></StartOn></Lifecycle><UI>"));
  Start();
  const std::string data(256 << 10, 'x');
  const auto wake = [&](int times) {
    for (int i = 0; i < times; ++i) ASSERT_EQ(host.Dispatch("wake", data.c_str()), 0);
    PumpPending();
  };
  const auto failures = [&](const std::string& id) {
    return Occurrences(host.Log(), "Signature verification failed for extension " + id + "\r");
  };

  wake(20);
  for (const std::string id : {"unsigned", "signed"}) {
    EXPECT_EQ(failures(id), 1u) << id;
    EXPECT_THAT(host.Log(), HasSubstr("Extension '" + id + "' starts on events but fails its signature check"));
    const char* answer = nullptr;
    ASSERT_EQ(VantrellExtensionCall(id.c_str(),
                                    CallRequest("VantrellCheckStartOnEvent", {"Version 2.0", id, id}).c_str(), &answer),
              0);
    EXPECT_THAT(TextOf(answer), Not(HasSubstr("wake"))) << id;
  }

  for (const std::filesystem::path& folder : folders) std::ofstream(folder / "tovi" / "added.js") << "changed";
  // Each folder is read again only once in a while.
  EXPECT_TRUE(PumpUntil([&] {
    wake(1);
    return failures("unsigned") == 2 && failures("signed") == 2;
  }));
  wake(3);
  for (const std::string id : {"unsigned", "signed"}) EXPECT_EQ(failures(id), 2u) << id;
  EXPECT_THAT(RunningEngines(), IsEmpty());
}

TEST_F(SignedLoading, InDebugModeAnUnsignedExtensionLoadsAndItsEngineIsToldSo) {
  host.registry.Set(FakeHost::kPreferencesKey, L"PlayerDebugMode", L"1");
  Start({"unsigned"});
  EXPECT_EQ(Page::Open("unsigned").Run("engine.commandLine[14]"), "100");
}

}  // namespace
}  // namespace test
