#pragma once

#include "core/service/service.h"
#include "core/service/service_ids.h"

namespace tovi::services::infodumper {

// Describes the installation, for support. [UI thread]
class IInfoDumper : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdInfoDumper;

  // Replaces the dump file in the temporary folder and appends its path to `outPath`. A failure is logged and answers
  // VantrellErrorCode_systemError.
  virtual int Dump(IVCMutableString* outPath) = 0;
};

}  // namespace tovi::services::infodumper

namespace tovi {
using services::infodumper::IInfoDumper;
}
