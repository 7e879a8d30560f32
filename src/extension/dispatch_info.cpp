#include "extension/dispatch_info.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/host/extension_record.h"
#include "extension/child_paths.h"
#include "extension/manifest_values.h"

namespace tovi::extension {
namespace {

using enum ManifestVersion;
using Text = DispatchInfo::Text DispatchInfo::*;
using xml::IXPathNode;
using xml::XPathAxis;

struct Versions {
  bool Include(ManifestVersion version) const { return first <= version && version <= last; }

  ManifestVersion first = k2_0;
  ManifestVersion last = k6_0;
};
constexpr Versions kUpTo3_0 = {k2_0, k3_0};
constexpr Versions kSince3_0 = {k3_0};
constexpr Versions kSince4_0 = {k4_0};
constexpr Versions kSince5_0 = {k5_0};
constexpr Versions kSince6_0 = {k6_0};

template <class Value>
struct Field {
  VCPtr<Value> DispatchInfo::*member;
  const char* path;
  Versions versions = {};
};

constexpr Field<IVCString> kTextFields[] = {
    {&DispatchInfo::mainPath, "Resources/BvkPath/text()", kUpTo3_0},
    {&DispatchInfo::mainPath, "Resources/MainPath/text()", kSince4_0},
    {&DispatchInfo::scriptPath, "Resources/ScriptPath/text()"},
    {&DispatchInfo::scriptEngine, "Resources/ScriptPath/@Engine"},
    {&DispatchInfo::autoVisible, "Lifecycle/AutoVisible/text()"},
    {&DispatchInfo::type, "UI/Type/text()"},
    {&DispatchInfo::menu, "UI/Menu/text()"},
    {&DispatchInfo::menuPlacement, "UI/Menu/@Placement"},
    {&DispatchInfo::screenHeight, "UI/Geometry/ScreenPercentage/Height/text()", kSince6_0},
    {&DispatchInfo::screenWidth, "UI/Geometry/ScreenPercentage/Width/text()", kSince6_0},
    {&DispatchInfo::height, "UI/Geometry/Size/Height/text()"},
    {&DispatchInfo::width, "UI/Geometry/Size/Width/text()"},
    {&DispatchInfo::maxHeight, "UI/Geometry/MaxSize/Height/text()"},
    {&DispatchInfo::maxWidth, "UI/Geometry/MaxSize/Width/text()"},
    {&DispatchInfo::minHeight, "UI/Geometry/MinSize/Height/text()"},
    {&DispatchInfo::minWidth, "UI/Geometry/MinSize/Width/text()"},
};

constexpr Field<IVCList> kListFields[] = {
    {&DispatchInfo::cefCommandLine, "Resources/CEFCommandLine/Parameter/text()", kSince5_0},
    {&DispatchInfo::startOnEvents, "Lifecycle/StartOn/Event/text()"},
};

struct IconField {
  Text member;
  const char* type;
  const char* invalid;
  Versions versions = {};
};
constexpr IconField kIconFields[] = {
    {&DispatchInfo::iconNormal, "Normal", "IconPath (Normal) is not properly defined (%s)"},
    {&DispatchInfo::iconDisabled, "Disabled", "IconPath (Disabled) is not properly defined (%s)"},
    {&DispatchInfo::iconRollOver, "RollOver", "IconPath (RollOver) is not properly defined (%s)"},
    {&DispatchInfo::iconDarkNormal, "DarkNormal", "IconPath (DarkNormal) is not properly defined (%s)", kSince3_0},
    {&DispatchInfo::iconDarkRollOver, "DarkRollOver", "IconPath (DarkRollOver) is not properly defined (%s)",
     kSince3_0},
};

struct MainPathRule {
  const char* missing;
  const char* invalid;
  Versions versions;
};
constexpr MainPathRule kMainPathRules[] = {
    {"Missing BVKPath detected", "BVKPath is not properly defined (%s)", kUpTo3_0},
    {"Missing MainPath detected", "MainPath is not properly defined (%s)", kSince4_0},
};

struct SizeRule {
  Text width, height;
  const char *invalidWidth, *invalidHeight, *unpaired;
};
constexpr SizeRule kSizeRules[] = {
    {&DispatchInfo::width, &DispatchInfo::height, "Width is not properly defined (%s)",
     "Height is not properly defined (%s)", "Height and Width must be declared both or not at all"},
    {&DispatchInfo::maxWidth, &DispatchInfo::maxHeight, "MaxWidth is not properly defined (%s)",
     "MaxHeight is not properly defined (%s)", "MaxHeight and MaxWidth must be declared both or not at all"},
    {&DispatchInfo::minWidth, &DispatchInfo::minHeight, "MinWidth is not properly defined (%s)",
     "MinHeight is not properly defined (%s)", "MinHeight and MinWidth must be declared both or not at all"},
};

struct UIType {
  const char* name;
  Versions versions = {};
  bool allowsMovies = true;
};
constexpr UIType kUITypes[] = {
    {"Panel"},
    {"ModalDialog"},
    {"Modeless"},
    {"Tooltip", kUpTo3_0},
    {"Custom", kUpTo3_0},
    {.name = "Custom", .versions = kSince5_0, .allowsMovies = false},
    {"Embedded", kSince6_0},
    {"Dashboard", kSince6_0},
};

bool IsValidUIType(const IVCString* type, const IVCString* mainPath, ManifestVersion version) {
  const std::string name = type->ToUTF8();
  return std::ranges::any_of(kUITypes, [&](const UIType& row) {
    return row.name == name && row.versions.Include(version) && (row.allowsMovies || !IsBvkFile(mainPath));
  });
}

bool Require(bool condition, const char* message) {
  if (!condition) VCLog::Debug(message);
  return condition;
}

// A value that is absent passes.
bool Check(const IVCString* value, const auto& isValid, const char* message) {
  if (!value || isValid(value)) return true;
  VCLog::Debug(message, value);
  return false;
}

constexpr std::string_view kIconPath = "UI/Icons/Icon";
constexpr std::string_view kDataPath = "ExtensionData";

const ChildPaths& Paths() {
  static const ChildPaths s_paths = [] {
    std::vector<std::string_view> paths = {kIconPath, kDataPath};
    for (const auto& field : kTextFields) paths.push_back(field.path);
    for (const auto& field : kListFields) paths.push_back(field.path);
    return ChildPaths(paths);
  }();
  return s_paths;
}

IVCString* FirstText(IXPathNode* node) { return node ? node->GetContent() : nullptr; }

// The text of the node's first text child.
IVCString* FirstTextOf(IXPathNode* node) {
  IXPathNode* first = nullptr;
  node->VisitChildren([&](XPathAxis axis, std::string_view, const std::function<IXPathNode*()>& child) {
    if (axis == XPathAxis::kText && !first) first = child();
  });
  return first ? first->GetContent() : nullptr;
}

}  // namespace

void DispatchInfo::Read(IXPathNode* element, ManifestVersion version, const Localizer& localize,
                        const std::function<void(IXPathNode*)>& readData) {
  const FoundNodes found(element, Paths());
  if (IXPathNode* data = found.First(kDataPath)) readData(data);

  for (const auto& field : kTextFields) {
    if (!field.versions.Include(version)) continue;
    if (IVCString* text = FirstText(found.First(field.path))) this->*field.member = localize(text);
  }

  for (const auto& field : kListFields) {
    if (!field.versions.Include(version)) continue;
    IVCMutableList* texts = MutableList::New();
    for (IXPathNode* node : found.All(field.path)) texts->Add(localize(node->StringValue()));
    if (!texts->IsEmpty()) this->*field.member = texts;
  }

  // Only the first text of a type counts, so no other is localised.
  const std::vector<IXPathNode*> icons = found.All(kIconPath);
  std::vector<std::string> iconTypes;
  for (IXPathNode* icon : icons) {
    const IVCString* type = icon->GetAttribute("Type")->StringValue();
    iconTypes.push_back(type ? type->ToUTF8() : std::string());
  }
  for (const IconField& field : kIconFields) {
    if (!field.versions.Include(version)) continue;
    for (size_t i = 0; i < icons.size(); ++i) {
      IVCString* path = iconTypes[i] == field.type ? FirstTextOf(icons[i]) : nullptr;
      if (!path) continue;
      this->*field.member = localize(path);
      break;
    }
  }
}

bool DispatchInfo::IsComplete(ManifestVersion version) const {
  const MainPathRule& mainRule =
      *std::ranges::find_if(kMainPathRules, [&](const MainPathRule& rule) { return rule.versions.Include(version); });
  const auto isValidIcon = [&](const IconField& icon) {
    return Check(this->*icon.member, IsValidRelativePath, icon.invalid);
  };
  const auto isValidSize = [&](const SizeRule& size) {
    return Check(this->*size.width, IsValidDimension, size.invalidWidth) &&
           Check(this->*size.height, IsValidDimension, size.invalidHeight) &&
           Require(!(this->*size.width) == !(this->*size.height), size.unpaired);
  };
  const auto isValidType = [&](const IVCString* name) { return IsValidUIType(name, mainPath, version); };

  return Require(mainPath, mainRule.missing) && Require(type, "Missing UI type detected") &&
         Check(mainPath, IsValidRelativePath, mainRule.invalid) &&
         Check(scriptPath, IsValidRelativePath, "ScriptPath is not properly defined (%s)") &&
         std::ranges::all_of(kIconFields, isValidIcon) && std::ranges::all_of(kSizeRules, isValidSize) &&
         Check(type, isValidType, "Type is not properly defined (%s)") &&
         Check(autoVisible, IsValidBoolean, "Visble is not properly defined (%s)");
}

}  // namespace tovi::extension
