// What an extension may ask about the host that it runs in.
#pragma once

#include <string>

#include "commands/command.h"
#include "core/host/application_callbacks.h"
#include "core/host/environment.h"
#include "core/host/preferences_service.h"
#include "extension/localization.h"
#include "extension/registry.h"

namespace tovi::commands {

// {"EXTENDED_PANEL_MENU":false,...}: the JSON of a map from each capability's name to a boolean.
std::string CapabilitiesToJson(const VantrellHostCapabilities& capabilities);

// Every capability is false unless Execute has succeeded. Results are auto-released.
class CmdGetHostCapabilities : public CmdExtensionCall {
 public:
  // <capabilities><capability name="EXTENDED_PANEL_MENU" value="false"/>...</capabilities>
  IVCString* GetResult() const;
  std::string GetJson() const { return CapabilitiesToJson(m_capabilities); }

 protected:
  VantrellHostCapabilities m_capabilities = {};
};

// Answers the host's code.
class CmdGetHostCapabilitiesImpl final : public CmdGetHostCapabilities {
 public:
  CmdGetHostCapabilitiesImpl(IServiceContext* context, const IVCString* extensionId);
  int Execute() override;

 private:
  VCPtr<IApplicationCallbacks> m_applicationCallbacks;
};

// The results are null until Execute has taken them.
class CmdGetHostEnvironment : public CmdExtensionCall {
 public:
  IVCString* GetVantrellVersion() const { return m_vantrellVersion; }
  IVCString* GetPlayerVersion() const { return m_playerVersion; }
  IVCString* GetAppName() const { return m_appName; }
  IVCString* GetAppId() const { return m_appId; }
  IVCString* GetAppVersion() const { return m_appVersion; }
  IVCString* GetAppLocale() const { return m_appLocale; }
  IVCString* GetAppUILocale() const { return m_appUILocale; }
  IVCBool* IsAppOnline() const { return m_appOnline; }
  IVCBool* GetAdminOnlinePreference() const { return m_adminOnline; }
  IVCBool* GetUserOnlinePreference() const { return m_userOnline; }
  // True unless all three of the above are. Throws before Execute.
  IVCBool* IsAppOffline() const;
  // The record of AppServices, not a copy.
  const VantrellSkinInfo* GetSkinInfo() const { return m_skinInfo; }
  IVCBool* HasValidSkinInfo() const { return m_hasValidSkinInfo; }
  IVCString* GetBaseFontFamily() const { return m_baseFontFamily; }
  IVCString* GetBaseFontSize() const { return m_baseFontSize; }

 protected:
  VCPtr<IVCString> m_vantrellVersion, m_playerVersion;
  VCPtr<IVCString> m_appName, m_appId, m_appVersion, m_appLocale, m_appUILocale;
  VCPtr<IVCBool> m_appOnline, m_adminOnline, m_userOnline;
  const VantrellSkinInfo* m_skinInfo = nullptr;
  VCPtr<IVCBool> m_hasValidSkinInfo;
  VCPtr<IVCString> m_baseFontFamily, m_baseFontSize;
};

class CmdGetHostEnvironmentImpl final : public CmdGetHostEnvironment {
 public:
  CmdGetHostEnvironmentImpl(IServiceContext* context, const IVCString* extensionId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId;
  VCPtr<IEnvironment> m_environment;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IPreferencesService> m_preferences;
};

class CmdGetNetworkPreferences : public CmdExtensionCall {
 public:
  IVCBool* IsAppOnline() const { return Bool::ValueOf(m_appOnline); }
  IVCBool* GetAdminOnlinePreference() const { return Bool::ValueOf(m_adminOnline); }
  IVCBool* GetUserOnlinePreference() const { return Bool::ValueOf(m_userOnline); }

 protected:
  bool m_appOnline = true;
  bool m_adminOnline = true;
  bool m_userOnline = true;
};

class CmdGetNetworkPreferencesImpl final : public CmdGetNetworkPreferences {
 public:
  CmdGetNetworkPreferencesImpl(IServiceContext* context, const IVCString* extensionId);
  int Execute() override;

 private:
  VCPtr<IAppServices> m_appServices;
  VCPtr<IPreferencesService> m_preferences;
};

class CmdGetLocalizedValues : public CmdExtensionCall {
 public:
  // The extension's texts for the host's user-interface locale; a value may be null. Null unless Execute has succeeded.
  IVCMap* GetLocalizedValues() const { return m_values; }

 protected:
  VCPtr<IVCMap> m_values;
};

// Answers VantrellErrorCode_extensionNotFound for an extension without a manifest.
class CmdGetLocalizedValuesImpl final : public CmdGetLocalizedValues {
 public:
  CmdGetLocalizedValuesImpl(IServiceContext* context, const IVCString* extensionId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId;
  VCPtr<IEnvironment> m_environment;
  VCPtr<IExtensionRegistry> m_registry;
  VCPtr<services::vantrell::ILocalizationService> m_localization;
};

class CmdGetCurrentOlkUserId : public CmdExtensionCall {
 public:
  // Empty when the host names nobody.
  IVCString* GetUserId() const { return m_userId; }

 protected:
  VCPtr<IVCString> m_userId = VCString::Empty();
};

// Answers the host's code.
class CmdGetCurrentOlkUserIdImpl final : public CmdGetCurrentOlkUserId {
 public:
  explicit CmdGetCurrentOlkUserIdImpl(IServiceContext* context);
  int Execute() override;

 private:
  VCPtr<IApplicationCallbacks> m_applicationCallbacks;
};

class CmdGetHiDPIMode : public CmdExtensionCall {
 public:
  IVCNumber* GetHiDPIMode() const { return Int::ValueOf(1); }
};

// There is only one mode, so the two values that a script passes choose nothing.
class CmdGetHiDPIModeImpl final : public CmdGetHiDPIMode {
 public:
  CmdGetHiDPIModeImpl(const IVCType*, const IVCType*) {}
  int Execute() override { return VantrellErrorCode_success; }
};

}  // namespace tovi::commands
