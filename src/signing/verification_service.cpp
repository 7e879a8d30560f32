/*
 * Answers whether an extension may load. The service holds its context and environment from
 * Activate to Deactivate. VerifyExtension first settles whether a check applies at all; if so,
 * Verify checks the folder and passes a good signature on to the callback given at creation.
 */
#include "signing/verification_service.h"

#include "core/host/environment.h"
#include "core/host/preferences.h"
#include "signing/package_signature.h"
#include "signing/temp_directory.h"

namespace tovi::services::vantrell {
namespace {

constexpr char kMakerOrganizationName[] = "Corlo Ltd";

class VerificationService final : public IVerificationService {
 public:
  explicit VerificationService(NoteSignature noteSignature) : m_noteSignature(std::move(noteSignature)) {}

  void Activate(IServiceContext* context) override {
    m_context = context;
    m_environment = context->Get<IEnvironment>();
  }

  void Deactivate(IServiceContext*) override {
    m_context.Reset();
    m_environment.Reset();
    // Whatever held files open in these folders may have let go of them since.
    signing::RemoveLeftoverTempDirectories();
  }

  int VerifyExtension(const ExtensionRecord* record, const IVCString* callingId,
                      const IVCBool* isFromStageManager) override {
    // This answer stands when the guarded body throws before it has a result.
    int result = VantrellErrorCode_internalError;
    GuardedInPool("VerificationService::VerifyExtension", [&] {
      // A null record counts as skipped, so Verify can dereference it. The host option is weighed
      // here and not in ShouldSkipVerification, whose other caller passes the option on by itself.
      const bool isSkipped = ShouldSkipVerification(record) || (m_environment && m_environment->GetHostOption13());
      result = isSkipped ? VantrellErrorCode_success : Verify(*record, callingId, isFromStageManager);
    });
    return result;
  }

  bool ShouldSkipVerification(const ExtensionRecord* record) const override {
    // The null test must stay first, as the others read the record. Without an environment, its
    // setting skips nothing.
    return !record || record->debugLoaded || IsPlayerDebugMode() || record->panelListItem ||
           (m_environment && m_environment->GetSkipVerification()->BoolValue());
  }

 private:
  VantrellErrorCode Verify(const ExtensionRecord& record, const IVCString* callingId,
                           const IVCBool* isFromStageManager) {
    signing::PackageSignatureInfo info;
    if (VerifyPackageSignature(record.basePath, &info, kMakerOrganizationName) !=
        signing::PackageSignatureResult::kVerified)
      return VantrellErrorCode_invalidSignature;

    // Anyone can put a name into a certificate, so the name counts only with a trusted chain. A
    // verified signature that lacks either still succeeds and is noted as not the maker's.
    const bool isMaker =
        info.chainStatus == signing::ChainStatus::kTrusted && info.commonName == kMakerOrganizationName;
    m_noteSignature(m_context, callingId, VCString::FromUTF8(record.id), isMaker, isFromStageManager);
    return VantrellErrorCode_success;
  }

  NoteSignature m_noteSignature;
  VCPtr<IServiceContext> m_context;
  VCPtr<IEnvironment> m_environment;
};

}  // namespace

VCPtr<IVerificationService> CreateVerificationService(NoteSignature noteSignature) {
  return Make<VerificationService>(std::move(noteSignature));
}

}  // namespace tovi::services::vantrell
