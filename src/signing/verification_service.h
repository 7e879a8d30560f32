#pragma once

#include <functional>

#include "core/host/extension_record.h"
#include "core/service/service.h"

namespace tovi::services::vantrell {

// Stands in front of every load. [UI thread]
class IVerificationService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdVerificationService;

  // Checks the extension's folder against its signature and notes in its record whether the maker signed it. Any signer
  // will do. Answers success, also where no check applies, VantrellErrorCode_invalidSignature or
  // VantrellErrorCode_internalError, and never throws. A stage manager passes its own id as `callingId`, others null.
  virtual int VerifyExtension(const ExtensionRecord* record, const IVCString* callingId,
                              const IVCBool* isFromStageManager) = 0;
  // True for null, for what a debug session or a host's panel list added, and in the player's debug mode.
  virtual bool ShouldSkipVerification(const ExtensionRecord* record) const = 0;
};

// Notes a verified signature in the extension's record, for `callingId` as VerifyExtension got it; set-up hands in the
// command that does so, which lives on a floor above this one. [UI thread]
using NoteSignature =
    std::function<void(IServiceContext* context, const IVCString* callingId, const IVCString* extensionId, bool isMaker,
                       const IVCBool* isFromStageManager)>;

VCPtr<IVerificationService> CreateVerificationService(NoteSignature noteSignature);

}  // namespace tovi::services::vantrell

namespace tovi {
using services::vantrell::IVerificationService;
}
