#include "core/host/preferences_service.h"

#include <cstdlib>

#include "core/host/preferences.h"

namespace tovi::services::vantrell {
namespace {

// 64 bits, because the time of the last check is among them.
IVCNumber* ToNumber(const std::string& text) { return Int::ValueOf64(std::strtoll(text.c_str(), nullptr, 10)); }

class PreferencesService final : public IPreferencesService {
 public:
  bool IsAdminOnline() const override { return ReadPreference(Preference::kMachineOnlineDefault) != "0"; }
  bool IsUserOnline() const override { return ReadPreference(Preference::kUserOnlineDefault) != "0"; }

  IVCNumber* GetLastQevUpdateCheck() const override {
    return ToNumber(ReadPreference(Preference::kLastQevUpdateCheck));
  }

  void SetLastQevUpdateCheck(const IVCType* time) override {
    WritePreference(Preference::kLastQevUpdateCheck, NotNull(time)->Description()->ToUTF8());
  }

  IVCString* GetLastQevETag() const override { return VCString::FromUTF8(ReadPreference(Preference::kLastQevETag)); }

  void SetLastQevETag(const IVCString* tag) override {
    WritePreference(Preference::kLastQevETag, NotNull(tag)->ToUTF8());
  }

  IVCNumber* GetQevUpdateCheckInterval() const override {
    return ToNumber(ReadUserThenMachinePreference(Preference::kUserQevUpdateCheckInterval,
                                                  Preference::kMachineQevUpdateCheckInterval));
  }

  IVCString* GetQevManifestBaseURL() const override {
    return VCString::FromUTF8(
        ReadUserThenMachinePreference(Preference::kUserQevManifestBaseURL, Preference::kMachineQevManifestBaseURL));
  }

  IVCNumber* GetUsageOptInState() const override { return Int::ValueOf(tovi::GetUsageOptInState()); }
  IVCString* GetUsageGUID() const override { return VCString::FromUTF8(ReadPreference(Preference::kUsageGUID)); }
  IVCString* GetProductFamily() const override { return "GY7"_s; }

  IVCMap* GetUsageHostAppInfo(const IVCString* hostAppKey) const override {
    return EnumerateLumenoHostAppInfo(NotNull(hostAppKey)->ToUTF8());
  }
};

}  // namespace

VCPtr<IPreferencesService> CreatePreferencesService() { return Make<PreferencesService>(); }

}  // namespace tovi::services::vantrell
