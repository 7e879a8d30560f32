/*
 * Tests how the verification service turns a package's verdict into an error code and into the
 * signed flags of an extension record. Install adds a record whose base path is a fresh copy of a
 * package, and Verify passes it to the service, which reports a success through NoteInRecord. The
 * other tests cover the cases where checking is skipped and the clean-up of temporary folders.
 */
#include "signing/verification_service.h"

#include <filesystem>
#include <fstream>

#include "signing/packages.h"
#include "signing/temp_directory.h"
#include "support/core_fixture.h"

namespace test {
namespace {

using namespace tovi;
using testing::Contains;
using testing::HasSubstr;

// What set-up hands in, the set-is-signed command, which refuses an extension that is not registered.
void NoteInRecord(IServiceContext* context, const IVCString*, const IVCString* extensionId, bool isMaker,
                  const IVCBool*) {
  ExtensionRecord* record = context->Get<IAppServices>()->FindExtension(extensionId->ToUTF8());
  // The exception has to pass through the service, which answers it with the internal error code.
  if (!record) throw std::runtime_error("not registered");
  record->isSigned = true;
  record->isSignedByMaker = isMaker;
}

class VerificationService : public CoreFixture {
 protected:
  VerificationService() { m_host.data.hostOption13 = false; }

  // AppServices owns the record, and the package's name serves as its id, by which NoteInRecord
  // finds it again.
  ExtensionRecord& Install(const std::string& package) {
    ExtensionRecord& record = AddRecord(package);
    record.basePath = CopyPackage(m_host.folder, package);
    return record;
  }

  int Verify(const ExtensionRecord* record) {
    // Registered at the first call, so a test can change the host before the services start. It is
    // not renewed after Stop, so Verify belongs before that.
    if (!m_service) m_service = Register(services::vantrell::CreateVerificationService(NoteInRecord));
    return m_service->VerifyExtension(record, nullptr, Bool::False());
  }

 private:
  VCPtr<IVerificationService> m_service;
};

TEST_F(VerificationService, AcceptsAnySignerButOnlyATrustedChainMakesItTheMaker) {
  Trust("root");
  const std::pair<const char*, bool> kCases[] = {
      {"maker", true},        {"legacy", true},     {"lapsed-stamped", true}, {"author", false},
      {"false-maker", false}, {"two-names", false}, {"posing", false},        {"legacy-relisted", false},
  };
  for (const auto& [package, isMaker] : kCases) {
    ExtensionRecord& record = Install(package);
    record.isSigned = false;
    // Both flags start out opposite to what is expected, so a callback that never ran would fail
    // the checks.
    record.isSignedByMaker = !isMaker;
    EXPECT_EQ(Verify(&record), 0) << package;
    EXPECT_TRUE(record.isSigned) << package;
    EXPECT_EQ(record.isSignedByMaker, isMaker) << package;
  }
}

TEST_F(VerificationService, EveryRefusalIsAnInvalidSignatureAndAnExceptionAnInternalError) {
  for (const char* package : {"unsigned", "changed-file", "old", "lapsed-false-stamp"})
    EXPECT_EQ(Verify(&Install(package)), VantrellErrorCode_invalidSignature) << package;

  // This record is never added to AppServices. Its package verifies, but NoteInRecord cannot find
  // the id and throws.
  ExtensionRecord unregistered;
  unregistered.id = "unregistered";
  unregistered.basePath = CopyPackage(m_host.folder, "maker");
  EXPECT_EQ(Verify(&unregistered), VantrellErrorCode_internalError);
}

TEST_F(VerificationService, SkipsWhatIsBeingDebuggedOrListedByTheHost) {
  EXPECT_EQ(Verify(nullptr), 0);
  // An unsigned package would be refused, so a zero below proves that the check was skipped. Each
  // flag is cleared again so that the next one is tested alone.
  ExtensionRecord& record = Install("unsigned");
  for (bool* flag : {&record.debugLoaded, &record.panelListItem}) {
    *flag = true;
    EXPECT_EQ(Verify(&record), 0);
    *flag = false;
  }
  m_host.registry.Set(FakeHost::kPreferencesKey, L"PlayerDebugMode", L"0");
  EXPECT_EQ(Verify(&record), VantrellErrorCode_invalidSignature);
  // The same service sees the new value, so the preference must not be remembered from the call
  // before.
  m_host.registry.Set(FakeHost::kPreferencesKey, L"PlayerDebugMode", L"1");
  EXPECT_EQ(Verify(&record), 0);
}

TEST_F(VerificationService, AHostOlderThanTheOptionCannotTurnItOff) {
  // Set before Install, which starts the services.
  m_host.data.hostOption13 = true;
  m_host.data.version = 12;
  EXPECT_EQ(Verify(&Install("unsigned")), VantrellErrorCode_invalidSignature);
}

// As when a virus scanner holds a file of an unpacked package.
TEST_F(VerificationService, AFolderThatCannotBeRemovedIsLoggedAndRemovedAtTerminate) {
  // Only starts the service; without a record there is nothing to verify.
  Verify(nullptr);
  std::filesystem::path path;
  std::shared_ptr<void> held;
  {
    const signing::TempDirectory folder;
    path = folder.Path().native();
    std::ofstream(path / "held").put('x');
    // The handle does not share deletion, so the folder's destructor cannot remove the file. The
    // stream above is a temporary and has already closed it.
    held = HoldOpen(path / "held", FILE_SHARE_READ);
  }
  EXPECT_THAT(m_log.Lines(), Contains(HasSubstr("Failed to remove temporary directory: " + path.string())));
  EXPECT_TRUE(std::filesystem::exists(path));

  // The file must be released before Stop, which makes the second attempt at removal.
  held.reset();
  Stop();
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace test
