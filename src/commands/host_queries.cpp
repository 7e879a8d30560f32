#include "commands/host_queries.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/host/c_text.h"
#include "core/host/skin.h"

namespace tovi::commands {
namespace {

struct Capability {
  const char* name;
  bool VantrellHostCapabilities::*flag;
};

constexpr Capability kCapabilities[] = {
    {"EXTENDED_PANEL_MENU", &VantrellHostCapabilities::EXTENDED_PANEL_MENU},
    {"EXTENDED_PANEL_ICONS", &VantrellHostCapabilities::EXTENDED_PANEL_ICONS},
    {"DELEGATE_PYM_ENGINE", &VantrellHostCapabilities::DELEGATE_PYM_ENGINE},
    {"SUPPORT_HTML_EXTENSIONS", &VantrellHostCapabilities::SUPPORT_HTML_EXTENSIONS},
    {"DISABLE_DERVANE_EXTENSIONS", &VantrellHostCapabilities::DISABLE_DERVANE_EXTENSIONS},
};

// The capabilities in the order in which a map of them iterates, which the JSON answer has always had. That order rests
// on the keys alone, so it is found once, and a query needs no map.
const std::vector<const Capability*>& InMapOrder() {
  static const std::vector<const Capability*> s_order = [] {
    PoolScope pool;
    IVCMutableMap* map = MutableMap::New();
    for (const Capability& capability : kCapabilities)
      map->Add(VCString::FromUTF8(capability.name), Bool::ValueOf(false));
    std::vector<const Capability*> order;
    for (auto [key, value] : Entries(map)) {
      const char* name = Cast<IVCString>(key)->UTF8CString();
      order.push_back(
          std::ranges::find_if(kCapabilities, [&](const Capability& entry) { return !std::strcmp(entry.name, name); }));
    }
    return order;
  }();
  return s_order;
}

}  // namespace

std::string CapabilitiesToJson(const VantrellHostCapabilities& capabilities) {
  std::string json;
  json.reserve(256);
  json += '{';
  for (const Capability* capability : InMapOrder())
    json.append(json.size() > 1 ? ",\"" : "\"")
        .append(capability->name)
        .append(capabilities.*capability->flag ? "\":true" : "\":false");
  json += '}';
  return json;
}

IVCString* CmdGetHostCapabilities::GetResult() const {
  IVCMutableString* xml = MutableString::New()->AppendFormat("<capabilities>");
  for (const auto& [name, flag] : kCapabilities)
    xml->AppendFormat("<capability name=\"%s\" value=\"%s\"/>", name, m_capabilities.*flag ? "true" : "false");
  return xml->AppendFormat("</capabilities>");
}

CmdGetHostCapabilitiesImpl::CmdGetHostCapabilitiesImpl(IServiceContext* context, const IVCString* extensionId) {
  RequireContext(context);
  RequireText(extensionId, "inExtensionID not set");
  m_applicationCallbacks = context->Find<IApplicationCallbacks>();
  ThrowUnless(m_applicationCallbacks != nullptr, VantrellErrorCode_internalError, "appCallbacks is NULL");
}

int CmdGetHostCapabilitiesImpl::Execute() {
  VantrellHostCapabilities capabilities = {};
  const int code = m_applicationCallbacks->GetHostCapabilities(&capabilities);
  if (code == VantrellErrorCode_success) m_capabilities = capabilities;
  return code;
}

IVCBool* CmdGetHostEnvironment::IsAppOffline() const {
  ThrowUnless(m_appOnline && m_adminOnline && m_userOnline, VantrellErrorCode_invalidParam, "invalid parameters");
  return Bool::ValueOf(!(m_appOnline->BoolValue() && m_adminOnline->BoolValue() && m_userOnline->BoolValue()));
}

CmdGetHostEnvironmentImpl::CmdGetHostEnvironmentImpl(IServiceContext* context, const IVCString* extensionId) {
  RequireContext(context);
  m_extensionId = RequireText(extensionId, "inExtensionID not set");
  m_environment = context->Get<IEnvironment>();
  m_appServices = context->Get<IAppServices>();
  m_preferences = context->Get<IPreferencesService>();
}

int CmdGetHostEnvironmentImpl::Execute() {
  RequireRecord(m_appServices, m_extensionId);

  m_vantrellVersion = m_environment->GetVantrellVersion();
  m_playerVersion = m_environment->GetRequiredPlayerVersion();
  m_appName = m_environment->GetAppName();
  m_appId = m_environment->GetAppId();
  m_appVersion = m_environment->GetAppVersion();
  m_appLocale = m_environment->GetLocale();
  m_appUILocale = m_environment->GetUILocale();

  m_appOnline = Bool::ValueOf(m_appServices->IsAppOnline());
  m_adminOnline = Bool::ValueOf(m_preferences->IsAdminOnline());
  m_userOnline = Bool::ValueOf(m_preferences->IsUserOnline());

  m_skinInfo = m_appServices->GetSkinInfo();
  ThrowUnless(m_skinInfo, VantrellErrorCode_internalError, "no valid skin info found");
  m_hasValidSkinInfo = Bool::ValueOf(IsSkinInfoValid(m_skinInfo));
  m_baseFontFamily = VCString::FromUTF8(OrEmpty(m_skinInfo->baseFontFamily));
  m_baseFontSize = VCString::FromInt(m_skinInfo->baseFontSize);
  return VantrellErrorCode_success;
}

CmdGetNetworkPreferencesImpl::CmdGetNetworkPreferencesImpl(IServiceContext* context, const IVCString* extensionId) {
  RequireContext(context);
  RequireText(extensionId, "extensionId not set");
  m_appServices = context->Get<IAppServices>();
  m_preferences = context->Get<IPreferencesService>();
}

int CmdGetNetworkPreferencesImpl::Execute() {
  m_appOnline = m_appServices->IsAppOnline();
  m_adminOnline = m_preferences->IsAdminOnline();
  m_userOnline = m_preferences->IsUserOnline();
  return VantrellErrorCode_success;
}

CmdGetLocalizedValuesImpl::CmdGetLocalizedValuesImpl(IServiceContext* context, const IVCString* extensionId) {
  RequireContext(context, "CmdGetLocalizedValues: Context not set");
  m_extensionId = RequireText(extensionId, "CmdGetLocalizedValues: extensionID not set");
  m_environment = context->Get<IEnvironment>();
  m_registry = context->Get<IExtensionRegistry>();
  m_localization = context->Get<services::vantrell::ILocalizationService>();
}

int CmdGetLocalizedValuesImpl::Execute() {
  const extension::IExtension* extension = m_registry->GetExtension(m_extensionId);
  if (!extension) return VantrellErrorCode_extensionNotFound;

  IVCString* file = services::vantrell::FindLocalizationFile(extension->GetBasePath(), m_environment->GetUILocale());
  m_values.AssignClone(m_localization->GetLocalization(file));
  return VantrellErrorCode_success;
}

CmdGetCurrentOlkUserIdImpl::CmdGetCurrentOlkUserIdImpl(IServiceContext* context) {
  RequireContext(context);
  m_applicationCallbacks = context->Get<IApplicationCallbacks>();
}

int CmdGetCurrentOlkUserIdImpl::Execute() {
  const char* userId = nullptr;
  const int code = m_applicationCallbacks->GetCurrentOLKUserId(&userId);
  m_userId = VCString::FromUTF8(OrEmpty(userId));
  return code;
}

}  // namespace tovi::commands
