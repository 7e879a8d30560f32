#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host/menu.h"
#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi {

// By the end of the path, in either case.
bool IsHtmlFile(const IVCString* path);
bool IsBvkFile(const IVCString* path);

}  // namespace tovi

// All that the library keeps about one extension that the host knows. Texts are UTF-8. AppServices owns it; a
// panel shares it, so that it can outlast its removal from there. [UI thread]
struct ExtensionRecord : std::enable_shared_from_this<ExtensionRecord> {
  ExtensionRecord();
  ExtensionRecord(const ExtensionRecord&) = delete;
  ExtensionRecord& operator=(const ExtensionRecord&) = delete;

  bool IsHtml() const { return extensionData.inPlayerType == VantrellExtensionPlayerType_Html; }

  // What verification found. Both hold until it says otherwise.
  bool isSigned = true;
  bool isSignedByMaker = true;

  std::string id;
  std::string name;   // The label that the user sees.
  std::string trust;  // Handed to the host with the registration.
  std::string type;   // The window type's name, such as "Panel".
  std::string basePath;

  // What the host sees; an HTML panel at first, with every text empty. A panel keeps its closing reason in `reserved`:
  // the unloaded event's closing type. What it points to is the record's own, and is given through these.
  VantrellExtensionData extensionData = {};
  using TextField = const char* VantrellExtensionData::*;
  using GeometryField = VantrellGeometry* VantrellExtensionData::*;
  void SetText(TextField field, std::string_view text);
  void SetGeometry(GeometryField field, const VantrellGeometry& geometry);
  void SetVersion(int32_t major, int32_t minor, int32_t micro);

  bool engineAllocated = false;         // The host has allocated the script engine.
  bool attachedToStageManager = false;  // A stage manager has been handed the request to load it.
  bool scriptFileLoaded = false;        // The script file has been evaluated in that engine.
  bool includePathAdded = false;        // The engine searches the extension's folder.
  bool loaded = false;
  bool focused = false;
  bool debugLoaded = false;    // The debug handler started it.
  bool panelListItem = false;  // It comes from a host's panel list, not from a manifest.

  std::string scriptPath;                 // May be empty.
  tovi::VCPtr<tovi::IVCList> parameters;  // For the HTML engine's command line. May be null.
  std::string scriptEngineId;
  std::string startParameters;  // Of the last load handed to a stage manager.
  std::string extensionData0;   // The manifest's ExtensionData for any host.
  std::string extensionData1;   // The one for this host.
  tovi::MenuItemList flyoutMenu;
  std::optional<VantrellGeometry> requestedGeometry;  // Where the next dialog opens.
  tovi::VCPtr<tovi::IVCList> requiredRuntimes;        // May be null.
  std::vector<tovi::MenuEntry> menuEntries;

 private:
  static constexpr TextField kTexts[] = {
      &VantrellExtensionData::mainUTF8Path,       &VantrellExtensionData::iconPathNormal,
      &VantrellExtensionData::iconPathRollOver,   &VantrellExtensionData::iconPathDisable,
      &VantrellExtensionData::iconPathDarkNormal, &VantrellExtensionData::iconPathDarkRollOver,
      &VantrellExtensionData::menuUTF8Name,       &VantrellExtensionData::extensionUTF8Id,
      &VantrellExtensionData::bundleUTF8Id,       &VantrellExtensionData::baseUTF8Path,
  };
  static constexpr GeometryField kGeometries[] = {&VantrellExtensionData::defaultGeometry,
                                                  &VantrellExtensionData::minSize, &VantrellExtensionData::maxSize};

  std::array<std::string, std::size(kTexts)> m_texts;
  std::array<VantrellGeometry, std::size(kGeometries)> m_geometries = {};
  VantrellExtensionVersion m_version = {};
  std::string m_versionText;
};
