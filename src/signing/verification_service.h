#pragma once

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

VCPtr<IVerificationService> CreateVerificationService();

}  // namespace tovi::services::vantrell

namespace tovi {
using services::vantrell::IVerificationService;
}
