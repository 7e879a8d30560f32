#pragma once

#include "core/host/system_paths.h"
#include "core/service/service.h"
#include "vantrell/vantrell.h"

namespace tovi::services::host {

// Who the host is, and where things are. Texts are lent for at least the open pool's life. [any thread]
class IEnvironment : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdHostEnvironment;

  virtual int GetHostDataVersion() const = 0;
  virtual IVCString* GetAppName() const = 0;
  // The same text as the name.
  virtual IVCString* GetAppId() const = 0;
  virtual IVCString* GetAppVersion() const = 0;
  virtual IVCString* GetLocale() const = 0;
  virtual IVCString* GetUILocale() const = 0;
  // Four numbers, as in "6.1.0.140".
  virtual IVCString* GetVantrellVersion() const = 0;
  // May be empty.
  virtual IVCString* GetRequiredPlayerVersion() const = 0;
  // What a manifest's required runtime is compared with.
  virtual IVCString* GetRuntimeVersion() const = 0;

  // GetSystemPathStrategy::GetPath, GetCommonFilesProductFolder and GetAdditionalCommonFilesProductFolder, in turn.
  virtual IVCString* GetSystemPath(SystemPathID id) const = 0;
  virtual IVCString* GetSystemFolderPath() const = 0;
  virtual IVCString* GetAdditionalSystemPath() const = 0;
  // The product's folder in the user's roaming application data.
  virtual IVCString* GetUserPath() const = 0;

  // Each is null when the host gave none.
  virtual IVCString* GetHostHtmlEngineDirectory() const = 0;
  virtual IVCString* GetHostExtensionDirectory() const = 0;
  virtual IVCString* GetHostStageManagerDirectory() const = 0;
  virtual IVCString* GetOLKLibraryPath() const = 0;

  // Always false.
  virtual IVCBool* GetSkipVerification() const = 0;
  // 0 until the host has given one.
  virtual float GetScaleFactor() const = 0;
  // Refuses a factor below 1 with VantrellErrorCode_invalidParam.
  virtual int SetScaleFactor(float factor) = 0;
  // 1 when the host has turned the verification of packages off, else 0.
  virtual int GetHostOption13() const = 0;
};

// Copies what it needs of the record. Throws VCNullPtr without the record, its name, its version or its locale.
VCPtr<IEnvironment> CreateEnvironment(const VantrellHostData* hostData);

}  // namespace tovi::services::host

namespace tovi {
using services::host::IEnvironment;
}
