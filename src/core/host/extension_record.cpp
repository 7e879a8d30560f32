#include "core/host/extension_record.h"

ExtensionRecord::ExtensionRecord() {
  extensionData.inPlayerType = VantrellExtensionPlayerType_Html;
  extensionData.windowType = VantrellWindowType_Panel;
}

ExtensionRecord::~ExtensionRecord() {
  const VantrellExtensionData& data = extensionData;
  for (const char* text :
       {data.mainUTF8Path, data.iconPathNormal, data.iconPathRollOver, data.iconPathDisable, data.iconPathDarkNormal,
        data.iconPathDarkRollOver, data.menuUTF8Name, data.extensionUTF8Id, data.bundleUTF8Id, data.baseUTF8Path})
    delete[] text;
  for (const VantrellGeometry* geometry : {data.defaultGeometry, data.minSize, data.maxSize}) delete geometry;
  if (data.extensionVersion) delete[] data.extensionVersion->versionUTF8;
  delete data.extensionVersion;
}
