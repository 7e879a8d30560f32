#include "core/host/extension_record.h"

namespace tovi {

bool IsHtmlFile(const IVCString* path) {
  const IVCString* lowerCase = path->ToLowerCase();
  return lowerCase->EndsWith(".html"_s) || lowerCase->EndsWith(".htm"_s);
}

bool IsBvkFile(const IVCString* path) { return path->ToLowerCase()->EndsWith(".bvk"_s); }

}  // namespace tovi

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
