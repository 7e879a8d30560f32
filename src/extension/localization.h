// A bundle's translated texts:
//
//   locale\messages.properties          the default texts
//   locale\de_AT\messages.properties    the texts of one locale
//   locale\de_CH\fallback.properties    "fallback = de_AT" takes the texts from that folder instead
#pragma once

#include "core/service/service.h"
#include "foundation/foundation.h"

namespace tovi::services::vantrell {

// The auto-released path of the first that exists of the fallback's, the locale's own and the default file; or null.
// A fallback that cannot be read, or is not the name of one folder, is ignored.
IVCString* FindLocalizationFile(const IVCString* bundleFolder, const IVCString* locale);

// Reads each file once. A file that cannot be read or parsed throws, and is tried again next time. [UI thread]
class ILocalizationService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdLocalizationService;

  // Lent. The keys are strings, the values strings or null. A null path gives an empty map.
  virtual IVCMap* GetLocalization(IVCString* path) = 0;
  // Both answer `fallback` when the key has no value. A text that is no number counts as 0.
  virtual IVCString* GetLocalizedString(IVCString* path, const IVCString* key, IVCString* fallback) = 0;
  virtual IVCNumber* GetLocalizedInt(IVCString* path, const IVCString* key, IVCNumber* fallback) = 0;
};

VCPtr<ILocalizationService> CreateLocalizationService();

}  // namespace tovi::services::vantrell
