/*
 * Turns the results of commands into maps and lists that VCJSON can serialize for pages. The
 * converters read a command's getters and build objects, mainly through JsonObject. Skins and
 * runtime lists are nested, so commands::WalkSkin and commands::WalkRuntimes go through them and
 * take the JSON for each piece from JsonSkin and JsonRuntimes. A missing value has two forms here:
 * a null pointer leaves the key out of the object, while Nil keeps the key and marks it as having
 * no value.
 */
#include "commands/html/json_answers.h"

#include "commands/record_walks.h"

namespace tovi::services::ui::html {
namespace {

using extension::IExtension;

// For a member whose key must stay even without a value: JsonObject skips a null pointer but adds
// Nil.
IVCType* OrNull(IVCType* value) { return value ? value : Nil::Instance(); }

// The skin's walk in the JSON that pages read.
class JsonSkin {
 public:
  using Value = IVCType*;

  // Keeps the pointer only, so the string has to outlive the walk that uses this form.
  explicit JsonSkin(IVCString* fontFamily) : m_fontFamily(fontFamily) {}

  Value RGBColor(const VantrellRGBColor& color) const {
    return JsonObject({{"red"_s, Double::ValueOf(color.red)},
                       {"green"_s, Double::ValueOf(color.green)},
                       {"blue"_s, Double::ValueOf(color.blue)},
                       {"alpha"_s, Double::ValueOf(color.alpha)}});
  }

  Value Stop(const VantrellGradientStop& stop, Value color) const {
    return JsonObject({{"offset"_s, Double::ValueOf(stop.offset)}, {"color"_s, color}});
  }

  // Despite its name, pages read arrGradientStop as one object: the first stop.
  Value Gradient(const VantrellGradient& gradient, const std::vector<Value>& stops) const {
    IVCMap* direction =
        JsonObject({{"x"_s, Double::ValueOf(gradient.direction.x)}, {"y"_s, Double::ValueOf(gradient.direction.y)}});
    // With no stops the last member is null and its key is left out, while numStops still comes
    // from the record. With three stops, numStops is 3 and only the first is passed on.
    return JsonObject({{"type"_s, Int::ValueOf(gradient.type)},
                       {"direction"_s, direction},
                       {"numStops"_s, Uint::ValueOf(gradient.numStops)},
                       {"arrGradientStop"_s, stops.empty() ? nullptr : stops.front()}});
  }

  // Without a value the object still has its type and antialiasLevel, but no color key.
  Value Color(const VantrellUIColor& color, const std::optional<Value>& value) const {
    return JsonObject({{"type"_s, Int::ValueOf(color.type)},
                       {"antialiasLevel"_s, Int::ValueOf(color.antialiasLevel)},
                       {"color"_s, value.value_or(nullptr)}});
  }

  IVCMap* Skin(const VantrellSkinInfo& skin, const commands::SkinColorValues<Value>& colors,
               const VantrellRGBColor& highlight) const {
    // A vector rather than a fixed list, because the colours are appended in a loop. A null font
    // family drops out in JsonObject.
    std::vector<IVCMap::Pair> members{{"baseFontFamily"_s, m_fontFamily},
                                      {"baseFontSize"_s, Int::ValueOf(skin.baseFontSize)}};
    // Colours and names are matched by index alone: colors[0] gets the name in kSkinColors[0], so
    // both must keep the same order and kSkinColors must be at least as long. A colour without a
    // value leaves no key.
    for (size_t index = 0; index < colors.size(); ++index)
      members.push_back({VCString::FromUTF8(commands::kSkinColors[index].name), colors[index].value_or(nullptr)});
    members.push_back({"systemHighlightColor"_s, RGBColor(highlight)});
    return JsonObject(members);
  }

 private:
  IVCString* const m_fontFamily;
};

// The runtimes' walk in JSON.
struct JsonRuntimes {
  using Value = IVCType*;

  Value Version(const extension::IVersion& version) const {
    return JsonObject({{"major"_s, Int::ValueOf(version.GetMajor())},
                       {"minor"_s, Int::ValueOf(version.GetMinor())},
                       {"micro"_s, Int::ValueOf(version.GetMicro())},
                       {"special"_s, OrNull(version.GetSpecial())}});
  }

  Value Bound(const extension::IBound& bound, Value version) const {
    return JsonObject({{"version"_s, version}, {"inclusive"_s, Bool::ValueOf(bound.IsInclusive())}});
  }

  // An open end stays visible as Nil. A range with a lower bound of 1.0 and no upper one has both
  // keys, with Nil under upperBound.
  Value Range(const std::optional<Value>& lower, const std::optional<Value>& upper) const {
    return JsonObject(
        {{"lowerBound"_s, lower.value_or(Nil::Instance())}, {"upperBound"_s, upper.value_or(Nil::Instance())}});
  }

  Value Runtime(const IExtension::IRuntime& runtime, Value range) const {
    return JsonObject({{"name"_s, runtime.GetName()}, {"versionRange"_s, range}});
  }
};

// Builds a new list in the order of the walk, so the result is a list, never null, even when the
// walk yields nothing.
IVCList* RuntimesToJson(const IVCList* runtimes) {
  JsonRuntimes form;
  IVCMutableList* list = MutableList::New();
  for (IVCType* runtime : commands::WalkRuntimes(form, runtimes)) list->Add(runtime);
  return list;
}

// A getter that answers null leaves its key out of the object, so pages cannot count on every key.
// requiredRuntimeList is the exception, as its list is always created.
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

IVCMap* JsonObject(std::span<const IVCMap::Pair> members) {
  // The count is an upper limit, since null members are skipped below.
  IVCMutableMap* object = MutableMap::New(members.size());
  for (const auto& [key, value] : members) {
    // Tests the pointer, not the content: of {"a", null} and {"b", Nil}, only "b" is added. Boxed
    // zeros and false values are objects too and stay.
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
  // The font family comes from the command and not from the skin record, so the form receives it
  // before the walk starts.
  JsonSkin skin(environment.GetBaseFontFamily());
  return JsonObject({{"appName"_s, environment.GetAppName()},
                     {"appId"_s, environment.GetAppId()},
                     {"appVersion"_s, environment.GetAppVersion()},
                     {"appLocale"_s, environment.GetAppLocale()},
                     {"appUILocale"_s, environment.GetAppUILocale()},
                     {"isAppOnline"_s, environment.IsAppOnline()},
                     {"appSkinInfo"_s, commands::WalkSkin(skin, *environment.GetSkinInfo())}});
}

IVCMap* LocalizedValuesToJson(const commands::CmdGetLocalizedValues& values) {
  IVCMutableMap* object = MutableMap::New();
  // Adds to the map directly instead of through JsonObject, which would drop a null value. Here
  // such a key stays, with an empty string, so a page can still look it up.
  for (auto [key, value] : Entries(values.GetLocalizedValues())) object->Add(key, value ? value : VCString::Empty());
  return object;
}

IVCList* ExtensionsToJson(const commands::CmdGetExtensions& extensions) {
  IVCMutableList* list = MutableList::New();
  // The pages' list keeps the order in which the command gives its extensions.
  for (const auto* extension : Each<commands::IExtensionResult>(extensions.GetExtensions()))
    list->Add(ExtensionToJson(*extension));
  return list;
}

}  // namespace tovi::services::ui::html
