#include "commands/html/json_answers.h"

#include "core/host/skin.h"
#include "extension/extension.h"

namespace tovi::services::ui::html {
namespace {

using extension::IExtension;

IVCType* OrNull(IVCType* value) { return value ? value : Nil::Instance(); }

IVCMap* RGBToJson(const VantrellRGBColor& color) {
  return JsonObject({{"red"_s, Double::ValueOf(color.red)},
                     {"green"_s, Double::ValueOf(color.green)},
                     {"blue"_s, Double::ValueOf(color.blue)},
                     {"alpha"_s, Double::ValueOf(color.alpha)}});
}

IVCMap* FirstStopToJson(const VantrellGradient& gradient) {
  if (gradient.numStops == 0 || !gradient.arrGradientStop) return nullptr;
  const VantrellGradientStop& stop = gradient.arrGradientStop[0];
  return JsonObject({{"offset"_s, Double::ValueOf(stop.offset)}, {"color"_s, RGBToJson(stop.color)}});
}

IVCMap* GradientToJson(const VantrellGradient& gradient) {
  IVCMap* direction =
      JsonObject({{"x"_s, Double::ValueOf(gradient.direction.x)}, {"y"_s, Double::ValueOf(gradient.direction.y)}});
  // Despite its name, pages read arrGradientStop as one object.
  return JsonObject({{"type"_s, Int::ValueOf(gradient.type)},
                     {"direction"_s, direction},
                     {"numStops"_s, Uint::ValueOf(gradient.numStops)},
                     {"arrGradientStop"_s, FirstStopToJson(gradient)}});
}

IVCMap* ColorToJson(const VantrellUIColor* color) {
  if (!color) return nullptr;
  IVCMap* value = nullptr;
  if (color->type == VantrellColorType_RGB) value = RGBToJson(color->color.rgb);
  if (color->type == VantrellColorType_Gradient) value = GradientToJson(color->color.gradient);
  return JsonObject({{"type"_s, Int::ValueOf(color->type)},
                     {"antialiasLevel"_s, Int::ValueOf(color->antialiasLevel)},
                     {"color"_s, value}});
}

IVCMap* SkinToJson(const VantrellSkinInfo& skin, IVCString* fontFamily) {
  return JsonObject({{"baseFontFamily"_s, fontFamily},
                     {"baseFontSize"_s, Int::ValueOf(skin.baseFontSize)},
                     {"appBarBackgroundColor"_s, ColorToJson(skin.appBarBackgroundColor)},
                     {"panelBackgroundColor"_s, ColorToJson(skin.panelBackgroundColor)},
                     {"appBarBackgroundColorSRGB"_s, ColorToJson(skin.appBarBackgroundColorSRGB)},
                     {"panelBackgroundColorSRGB"_s, ColorToJson(skin.panelBackgroundColorSRGB)},
                     {"systemHighlightColor"_s, RGBToJson(GetSystemHighlightColor())}});
}

IVCType* VersionToJson(const extension::IVersion* version) {
  if (!version) return Nil::Instance();
  return JsonObject({{"major"_s, Int::ValueOf(version->GetMajor())},
                     {"minor"_s, Int::ValueOf(version->GetMinor())},
                     {"micro"_s, Int::ValueOf(version->GetMicro())},
                     {"special"_s, OrNull(version->GetSpecial())}});
}

IVCType* BoundToJson(const extension::IBound* bound) {
  if (!bound) return Nil::Instance();
  return JsonObject(
      {{"version"_s, VersionToJson(bound->GetVersion())}, {"inclusive"_s, Bool::ValueOf(bound->IsInclusive())}});
}

IVCList* RuntimesToJson(const IVCList* runtimes) {
  IVCMutableList* list = MutableList::New();
  if (!runtimes) return list;
  for (const auto* runtime : Each<IExtension::IRuntime>(runtimes)) {
    const extension::IVersionRange* range = runtime->GetVersion();
    IVCMap* bounds = JsonObject(
        {{"lowerBound"_s, BoundToJson(range->GetLowerBound())}, {"upperBound"_s, BoundToJson(range->GetUpperBound())}});
    list->Add(JsonObject({{"name"_s, runtime->GetName()}, {"versionRange"_s, bounds}}));
  }
  return list;
}

IVCMap* ExtensionToJson(const commands::IExtensionResult& extension) {
  return JsonObject({{"id"_s, extension.GetId()},
                     {"name"_s, extension.GetName()},
                     {"mainPath"_s, extension.GetMainPath()},
                     {"basePath"_s, extension.GetBasePath()},
                     {"windowType"_s, extension.GetWindowType()},
                     {"width"_s, extension.GetWidth()},
                     {"height"_s, extension.GetHeight()},
                     {"minWidth"_s, extension.GetMinWidth()},
                     {"minHeight"_s, extension.GetMinHeight()},
                     {"maxWidth"_s, extension.GetMaxWidth()},
                     {"maxHeight"_s, extension.GetMaxHeight()},
                     {"defaultExtensionDataXML"_s, extension.GetDefaultExtensionDataXML()},
                     {"specialExtensionDataXML"_s, extension.GetSpecialExtensionDataXML()},
                     {"requiredRuntimeList"_s, RuntimesToJson(extension.GetRequiredRuntimeList())},
                     {"isAutoVisible"_s, extension.IsAutoVisible()},
                     {"isPluginExtension"_s, extension.IsPluginExtension()}});
}

}  // namespace

IVCMap* JsonObject(std::initializer_list<IVCMap::Pair> members) {
  IVCMutableMap* object = MutableMap::New(members.size());
  for (const auto& [key, value] : members) {
    if (value) object->Add(key, value);
  }
  return object;
}

IVCMap* NetworkPreferencesToJson(const commands::CmdGetNetworkPreferences& preferences) {
  return JsonObject({{"isAppOnline"_s, preferences.IsAppOnline()},
                     {"isUserOnline"_s, preferences.GetUserOnlinePreference()},
                     {"isAdminOnline"_s, preferences.GetAdminOnlinePreference()}});
}

IVCMap* HostEnvironmentToJson(const commands::CmdGetHostEnvironment& environment) {
  return JsonObject({{"appName"_s, environment.GetAppName()},
                     {"appId"_s, environment.GetAppId()},
                     {"appVersion"_s, environment.GetAppVersion()},
                     {"appLocale"_s, environment.GetAppLocale()},
                     {"appUILocale"_s, environment.GetAppUILocale()},
                     {"isAppOnline"_s, environment.IsAppOnline()},
                     {"appSkinInfo"_s, SkinToJson(*environment.GetSkinInfo(), environment.GetBaseFontFamily())}});
}

IVCMap* LocalizedValuesToJson(const commands::CmdGetLocalizedValues& values) {
  IVCMutableMap* object = MutableMap::New();
  for (auto [key, value] : Entries(values.GetLocalizedValues())) object->Add(key, value ? value : VCString::Empty());
  return object;
}

IVCList* ExtensionsToJson(const commands::CmdGetExtensions& extensions) {
  IVCMutableList* list = MutableList::New();
  for (const auto* extension : Each<commands::IExtensionResult>(extensions.GetExtensions()))
    list->Add(ExtensionToJson(*extension));
  return list;
}

}  // namespace tovi::services::ui::html
