/*
 * Writes the host's set-up data and the extension records to the log, field by field, without
 * changing them. SetUp calls LogSetupData once the settings are stored, and
 * RegisterExtensionsWithHost calls LogExtensionData just before the host receives the same
 * structure, so the log shows what was about to be handed over. LogPanelExtensionData extends the
 * latter for listed panels.
 */
#include "runtime/setup_log.h"

#include "core/service/enum_names.h"
#include "foundation/foundation.h"

namespace tovi::internal {

// Needs OpenLog to have run, or the lines do not reach this runtime's log.
void LogSetupData(const VantrellHostData& hostData, const VantrellSkinInfo& skinInfo, bool isApplicationOffline) {
  VCLog::Info("Windows 32-bit Vantrell logs");
  VCLog::Info("----------------------------\n\n");
  VCLog::Info("VantrellSetup() API called:");
  VCLog::Info("hostData->appName : %s", hostData.appName);
  VCLog::Info("hostData->appVersion : %s", hostData.appVersion);
  VCLog::Info("hostData->locale : %s", hostData.locale);
  VCLog::Info("hostData->userInterfaceLocale : %s", hostData.userInterfaceLocale);
  VCLog::Info("hostData->supportedTypes : %d", hostData.supportedTypes);
  VCLog::Info("hostData->pymVersion : %s", hostData.pymVersion);
  VCLog::Info("hostData->overrideManifestLocation : %s", hostData.overrideManifestLocation);
  VCLog::Info("isApplicationOffline : %s", isApplicationOffline ? "true" : "false");
  VCLog::Info("hostData->hostZAVHtmlEngineDirectory : %s", hostData.hostZAVHtmlEngineDirectory);
  VCLog::Info("hostData->hostExtensionDirectory :%s", hostData.hostExtensionDirectory);
  VCLog::Info("hostData->hostStageManagerDirectory : %s", hostData.hostStageManagerDirectory);
  VCLog::Info("hostData->olkLibPath: %s", hostData.olkLibPath);
  VCLog::Info("skinInfo->baseFontSize : %d", skinInfo.baseFontSize);
  VCLog::Info("skinInfo->baseFontFamily : %s", skinInfo.baseFontFamily);
  // The colour is optional. Without it both lines are left out.
  if (const VantrellUIColor* color = skinInfo.appBarBackgroundColor) {
    VCLog::Info("skinInfo->appBarBackgroundColor->antialiasLevel : %s", AntialiasLevelName(color->antialiasLevel));
    VCLog::Info("skinInfo->appBarBackgroundColor->type : %s", ColorTypeName(color->type));
  }
}

void LogExtensionData(const VantrellExtensionData& data) {
  VCLog::Debug("Extension inPlayerType : %d", data.inPlayerType);
  VCLog::Debug("Extension mainUTF8Path : %s", data.mainUTF8Path);
  VCLog::Debug("Extension iconPathNormal : %s", data.iconPathNormal);
  VCLog::Debug("Extension iconPathRollOver: %s", data.iconPathRollOver);
  VCLog::Debug("Extension iconPathDisable: %s", data.iconPathDisable);
  VCLog::Debug("Extension windowType: %s", WindowTypeName(data.windowType));
  // The field is a number used as a flag, so a value other than 0 reads as true.
  VCLog::Debug("Extension showWindowOnCreate: %s", data.showWindowOnCreate ? "true" : "false");
  // A null pointer means that the record has no such geometry. BuildDervanePanelExtensions, for
  // one, sets a default geometry but no minimum or maximum.
  if (const VantrellGeometry* geometry = data.defaultGeometry) {
    VCLog::Debug("Extension defaultGeometry topleftx: %d", geometry->topleftx);
    VCLog::Debug("Extension defaultGeometry toplefty: %d", geometry->toplefty);
    VCLog::Debug("Extension defaultGeometry width: %d", geometry->width);
    VCLog::Debug("Extension defaultGeometry height: %d", geometry->height);
  }
  // Only the extent is logged, as a limit has no place on the screen: for a listed HTML panel
  // SetSize stores its corner as 0, 0.
  if (const VantrellGeometry* size = data.minSize) {
    VCLog::Debug("Extension minSize width: %d", size->width);
    VCLog::Debug("Extension minSize height: %d", size->height);
  }
  if (const VantrellGeometry* size = data.maxSize) {
    VCLog::Debug("Extension maxSize width: %d", size->width);
    VCLog::Debug("Extension maxSize height: %d", size->height);
  }
}

void LogPanelExtensionData(const VantrellExtensionData& data) {
  LogExtensionData(data);
  // A Dervane item of host data version 1 brings no dark icons, so its record has no path to show
  // here.
  VCLog::Debug("Extension iconPathDarkNormal : %s", data.iconPathDarkNormal);
  VCLog::Debug("Extension iconPathDarkRollOver: %s", data.iconPathDarkRollOver);
}

}  // namespace tovi::internal
