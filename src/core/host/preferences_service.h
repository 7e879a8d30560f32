#pragma once

#include "core/service/service.h"

namespace tovi::services::vantrell {

// The preferences, for other services. Objects are auto-released and never null; what is not stored is 0 or empty.
class IPreferencesService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdPreferencesService;

  // True unless the machine's, or the user's, online default is "0".
  virtual bool IsAdminOnline() const = 0;
  virtual bool IsUserOnline() const = 0;

  virtual IVCNumber* GetLastQevUpdateCheck() const = 0;
  // Stores the object's description.
  virtual void SetLastQevUpdateCheck(const IVCType* time) = 0;
  virtual IVCString* GetLastQevETag() const = 0;
  virtual void SetLastQevETag(const IVCString* tag) = 0;
  virtual IVCNumber* GetQevUpdateCheckInterval() const = 0;
  virtual IVCString* GetQevManifestBaseURL() const = 0;

  // 1 opted in, 0 opted out, -1 undecided.
  virtual IVCNumber* GetUsageOptInState() const = 0;
  virtual IVCString* GetUsageGUID() const = 0;
  virtual IVCString* GetProductFamily() const = 0;
  virtual IVCMap* GetUsageHostAppInfo(const IVCString* hostAppKey) const = 0;
};

VCPtr<IPreferencesService> CreatePreferencesService();

}  // namespace tovi::services::vantrell

namespace tovi {
using services::vantrell::IPreferencesService;
}
