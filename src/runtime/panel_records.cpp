/*
 * Turns one panel item of the host's into an ExtensionRecord. Each builder first resolves the
 * item's file to an absolute path and answers null when that fails. NewPanelRecord then fills what
 * both kinds share, and the builder adds the player type and the geometry. A Dervane panel takes
 * its menu name, size and position from its file name, while an HTML panel takes its name and
 * sizes from the extension data inside the item.
 */
#include "runtime/panel_records.h"

#include <algorithm>
#include <charconv>

#include "core/host/c_text.h"
#include "foundation/io/path.h"

namespace tovi::internal {
namespace {

// The absolute form of a path of the host's. Null unless the path is given, well-formed, fits MAX_PATH and exists.
IVCString* ExistingFile(const char* path) {
  // Null and empty text end here, so callers can pass optional paths, such as icons and scripts,
  // unchecked.
  if (!path || !*path) return nullptr;
  try {
    IVCString* absolute = VCPath::GetFullPath(VCString::FromUTF8(path));
    // MAX_PATH is 260 with the terminator counted, so a length of 259 passes and one of 260 does
    // not.
    return absolute->Length() < MAX_PATH && VCPath::Exists(absolute) ? absolute : nullptr;
  } catch (const IVCException&) {
    return nullptr;
  }
}

// All that the two kinds share. Of `icons` only the icon paths are read.
std::unique_ptr<ExtensionRecord> NewPanelRecord(const std::string& name, const IVCString* file, std::string basePath,
                                                const char* scriptPath, const VantrellExtensionData& icons) {
  auto record = std::make_unique<ExtensionRecord>();
  record->panelListItem = true;
  record->name = name;
  record->type = "Panel";
  record->basePath = std::move(basePath);
  if (const IVCString* script = ExistingFile(scriptPath)) record->scriptPath = script->ToUTF8();

  using Data = VantrellExtensionData;
  record->extensionData.windowType = VantrellWindowType_Panel;
  record->SetText(&Data::mainUTF8Path, ToUTF8OrEmpty(file));
  record->SetText(&Data::menuUTF8Name, name);
  record->SetText(&Data::baseUTF8Path, record->basePath);
  // The same member is read from the host's data and written to the record, so a path that does
  // not resolve affects that one icon only.
  for (const auto icon : {&Data::iconPathNormal, &Data::iconPathRollOver, &Data::iconPathDisable,
                          &Data::iconPathDarkNormal, &Data::iconPathDarkRollOver}) {
    record->SetText(icon, ToUTF8OrEmpty(ExistingFile(icons.*icon)));
  }
  return record;
}

// `numbers` is what follows the menu entry in the file's name.
VantrellGeometry ParseDervanePanelFileName(const std::string& menuEntry, std::string_view numbers) {
  // These defaults stand for a number that is missing or too large for int32_t: on overflow
  // from_chars leaves the value alone but still moves past the digits.
  VantrellGeometry geometry{.topleftx = 0, .toplefty = 0, .width = 300, .height = 150};
  const char* next = numbers.data();
  const char* const end = next + numbers.size();
  for (int32_t* value : {&geometry.width, &geometry.height, &geometry.topleftx, &geometry.toplefty}) {
    // Whatever is not a digit counts as a separator. ".320_200_10_20.bvk" gives width 320, height
    // 200 and corner 10, 20. ".320.bvk" gives width 320, then warns and keeps height 150 and
    // corner 0, 0.
    next = std::find_if(next, end, [](char c) { return c >= '0' && c <= '9'; });
    if (next == end) {
      VCLog::Warn(
          "DervanePanelItem: Wrong filename format for: '%s' - Not all required values set! "
          "Filename must look like: YourMenuEntry.width_height_posX_posY.bvk",
          menuEntry);
      break;
    }
    next = std::from_chars(next, end, *value).ptr;
  }
  return geometry;
}

// Keeps only width and height and puts the corner at 0, 0. A null size leaves the field as it was.
void SetSize(ExtensionRecord& record, ExtensionRecord::GeometryField field, const VantrellGeometry* size) {
  if (size) record.SetGeometry(field, {0, 0, size->width, size->height});
}

}  // namespace

std::unique_ptr<ExtensionRecord> BuildDervanePanelExtensions(const VantrellDervanePanelItem& item,
                                                             int hostDataVersion) {
  if (!item.path) return nullptr;
  const IVCString* file = ExistingFile(item.path);
  if (!file || !IsBvkFile(file)) {
    VCLog::Warn("Invalid BVK path : '%s'. Skipping extension.", item.path);
    return nullptr;
  }
  const std::string fileName = VCPath::GetFileName(file)->ToUTF8();
  const std::string menuEntry = fileName.substr(0, fileName.find('.'));
  // A file name that starts with a dot has no menu entry, and its item is dropped without a
  // warning.
  if (menuEntry.empty()) return nullptr;

  // Value-initialised, so the dark paths that an older host cannot supply stay null and count as
  // not given.
  VantrellExtensionData icons{};
  icons.iconPathNormal = item.iconPathNormal;
  icons.iconPathRollOver = item.iconPathRollOver;
  icons.iconPathDisable = item.iconPathDisable;
  // An older host's item ends before these.
  if (hostDataVersion >= 2) {
    icons.iconPathDarkNormal = item.iconPathDarkNormal;
    icons.iconPathDarkRollOver = item.iconPathDarkRollOver;
  }

  auto record = NewPanelRecord(menuEntry, file, "", item.scriptPath, icons);
  VantrellExtensionData& data = record->extensionData;
  data.inPlayerType = VantrellExtensionPlayerType_BvkPanel;
  data.showWindowOnCreate = 1;
  record->SetGeometry(&VantrellExtensionData::defaultGeometry,
                      ParseDervanePanelFileName(menuEntry, fileName.substr(menuEntry.size())));
  return record;
}

std::unique_ptr<ExtensionRecord> BuildHtmlPanelExtensions(const VantrellHtmlPanelItem& item) {
  const VantrellExtensionData& given = item.extensionData;
  const IVCString* file = ExistingFile(given.mainUTF8Path);
  if (given.windowType != VantrellWindowType_Panel || !file || !IsHtmlFile(file)) {
    VCLog::Warn("Invalid HTML path : '%s'. Skipping extension.", given.mainUTF8Path);
    return nullptr;
  }

  auto record =
      NewPanelRecord(OrEmpty(given.menuUTF8Name), file, VCPath::GetDirectory(file)->ToUTF8(), item.scriptPath, given);
  record->trust = "Trusted";
  VantrellExtensionData& data = record->extensionData;
  data.inPlayerType = VantrellExtensionPlayerType_Html;
  data.showWindowOnCreate = given.showWindowOnCreate;
  // Without a default geometry the record still gets one, of 0 by 0. Absent minimum and maximum
  // sizes are not set at all.
  const VantrellGeometry none = {};
  SetSize(*record, &VantrellExtensionData::defaultGeometry, given.defaultGeometry ? given.defaultGeometry : &none);
  SetSize(*record, &VantrellExtensionData::minSize, given.minSize);
  SetSize(*record, &VantrellExtensionData::maxSize, given.maxSize);
  return record;
}

}  // namespace tovi::internal
