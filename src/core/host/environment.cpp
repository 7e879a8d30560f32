#include "core/host/environment.h"

#include <atomic>
#include <cmath>

#include "core/host/c_text.h"
#include "core/host/host_data.h"
#include "core/service/library.h"
#include "foundation/system/environment.h"

namespace tovi::services::host {
namespace {

bool IsUsableScaleFactor(float factor) { return std::isfinite(factor) && factor >= 1; }

class Environment final : public IEnvironment {
 public:
  explicit Environment(const VantrellHostData& host)
      : m_hostDataVersion(host.version),
        m_appName(VCString::FromUTF8(host.appName)),
        m_appVersion(VCString::FromUTF8(host.appVersion)),
        m_locale(VCString::FromUTF8(host.locale)),
        m_uiLocale(VCString::FromUTF8(host.userInterfaceLocale ? host.userInterfaceLocale : host.locale)),
        m_requiredPlayerVersion(VCString::FromUTF8(OrEmpty(host.pymVersion))),
        m_htmlEngineDirectory(StringOrNull(host.hostZAVHtmlEngineDirectory)),
        m_extensionDirectory(StringOrNull(host.hostExtensionDirectory)),
        m_stageManagerDirectory(StringOrNull(host.hostStageManagerDirectory)),
        m_olkLibraryPath(StringOrNull(host.olkLibPath)),
        m_scaleFactor(IsUsableScaleFactor(host.scaleFactor) ? host.scaleFactor : 0),
        m_hostOption13(IsSet(host.hostOption13)) {}

  int GetHostDataVersion() const override { return m_hostDataVersion; }
  IVCString* GetAppName() const override { return m_appName; }
  IVCString* GetAppId() const override { return m_appName; }
  IVCString* GetAppVersion() const override { return m_appVersion; }
  IVCString* GetLocale() const override { return m_locale; }
  IVCString* GetUILocale() const override { return m_uiLocale; }
  IVCString* GetVantrellVersion() const override {
    return VCString::Format("%d.%d.%d.%d", kVersionMajor, kVersionMinor, kVersionMicro, kVersionBuild);
  }
  IVCString* GetRequiredPlayerVersion() const override { return m_requiredPlayerVersion; }
  IVCString* GetRuntimeVersion() const override { return "6.0.0"_s; }

  IVCString* GetSystemPath(SystemPathID id) const override {
    return New<utility::GetSystemPathStrategy>()->GetPath(id);
  }
  IVCString* GetSystemFolderPath() const override { return GetCommonFilesProductFolder(); }
  IVCString* GetAdditionalSystemPath() const override { return GetAdditionalCommonFilesProductFolder(); }
  IVCString* GetUserPath() const override { return WinEnvironment::Instance()->GetAppDataDirectory("Corlo/ZAV"_s); }

  IVCString* GetHostHtmlEngineDirectory() const override { return m_htmlEngineDirectory; }
  IVCString* GetHostExtensionDirectory() const override { return m_extensionDirectory; }
  IVCString* GetHostStageManagerDirectory() const override { return m_stageManagerDirectory; }
  IVCString* GetOLKLibraryPath() const override { return m_olkLibraryPath; }

  IVCBool* GetSkipVerification() const override { return Bool::False(); }
  float GetScaleFactor() const override { return m_scaleFactor; }

  int SetScaleFactor(float factor) override {
    VCLog::Info("Environment: Scale factor from QD is %f", factor);
    if (!IsUsableScaleFactor(factor)) return VantrellErrorCode_invalidParam;
    m_scaleFactor = factor;
    VCLog::Info("SetScaleFactorFromQD: m_scaleFactor is %f", factor);
    return VantrellErrorCode_success;
  }

  int GetHostOption13() const override { return m_hostOption13; }

 private:
  const int m_hostDataVersion;
  const VCPtr<IVCString> m_appName;
  const VCPtr<IVCString> m_appVersion;
  const VCPtr<IVCString> m_locale;
  const VCPtr<IVCString> m_uiLocale;
  const VCPtr<IVCString> m_requiredPlayerVersion;
  const VCPtr<IVCString> m_htmlEngineDirectory;
  const VCPtr<IVCString> m_extensionDirectory;
  const VCPtr<IVCString> m_stageManagerDirectory;
  const VCPtr<IVCString> m_olkLibraryPath;
  std::atomic<float> m_scaleFactor;
  const bool m_hostOption13;
};

}  // namespace

VCPtr<IEnvironment> CreateEnvironment(const VantrellHostData* hostData) {
  return Make<Environment>(CopyKnownFields(*NotNull(hostData)));
}

}  // namespace tovi::services::host
