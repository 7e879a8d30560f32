#include "commands/calls/xml_answers.h"

#include "commands/calls/skin_result_builder.h"
#include "commands/record_walks.h"
#include "core/host/c_text.h"

namespace tovi::commands {
namespace {

using extension::IExtension;
using vantrell::application::UndispatchedEvent;

// The runtimes' walk in XML, whose values are finished objects.
struct XmlRuntimes {
  using Value = std::string;

  static void WriteOrNull(ResultXmlOutput& out, std::string_view id, const std::optional<Value>& value) {
    if (value) return out.WriteElement(id, *value);
    out.WriteNull(id);
  }

  Value Version(const extension::IVersion& version) const {
    return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
      out.WriteNumber("major", version.GetMajor());
      out.WriteNumber("minor", version.GetMinor());
      out.WriteNumber("micro", version.GetMicro());
      if (version.GetSpecial()) return out.WriteString("special", version.GetSpecial());
      out.WriteNull("special");
    });
  }

  Value Bound(const extension::IBound& bound, const Value& version) const {
    return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
      out.WriteBool("inclusive", bound.IsInclusive());
      out.WriteElement("version", version);
    });
  }

  Value Range(const std::optional<Value>& lower, const std::optional<Value>& upper) const {
    return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
      WriteOrNull(out, "lowerBound", lower);
      WriteOrNull(out, "upperBound", upper);
    });
  }

  Value Runtime(const IExtension::IRuntime& runtime, const Value& range) const {
    return ResultXmlOutput::Object([&](ResultXmlOutput& out) {
      out.WriteString("name", runtime.GetName());
      out.WriteElement("version", range);
    });
  }
};

void WriteExtension(ResultXmlOutput& out, const IExtensionResult& extension) {
  const auto writeSize = [&](const char* widthId, const IVCNumber* width, const char* heightId,
                             const IVCNumber* height) {
    if (!width || !height) return;
    out.WriteNumber(widthId, width->IntValue());
    out.WriteNumber(heightId, height->IntValue());
  };
  out.WriteString("extensionId", extension.GetId());
  out.WriteString("name", extension.GetName());
  writeSize("width", extension.GetWidth(), "height", extension.GetHeight());
  writeSize("minWidth", extension.GetMinWidth(), "minHeight", extension.GetMinHeight());
  writeSize("maxWidth", extension.GetMaxWidth(), "maxHeight", extension.GetMaxHeight());
  out.WriteString("mainUTF8Path", extension.GetMainPath());
  out.WriteString("bvkUTF8Path", extension.GetMainPath());
  out.WriteString("baseUTF8Path", extension.GetBasePath());
  out.WriteString("windowType", extension.GetWindowType());
  out.WriteBool("autoVisible", extension.IsAutoVisible()->BoolValue());
  out.WriteBool("pluginExtension", extension.IsPluginExtension()->BoolValue());
  out.WriteString("defaultExtensionData", extension.GetDefaultExtensionDataXML());
  out.WriteString("specialExtensionData", extension.GetSpecialExtensionDataXML());

  XmlRuntimes form;
  if (const IVCList* runtimes = extension.GetRequiredRuntimeList())
    out.WriteArray("requiredRuntimeList", WalkRuntimes(form, runtimes));
}

}  // namespace

void WriteHostEnvironment(ResultXmlOutput& out, const CmdGetHostEnvironment& environment) {
  out.WriteString("VantrellVersion", environment.GetVantrellVersion());
  out.WriteString("appPYMVersion", environment.GetPlayerVersion());
  out.WriteString("appName", environment.GetAppName());
  out.WriteString("appId", environment.GetAppId());
  out.WriteString("appVersion", environment.GetAppVersion());
  out.WriteString("appLocale", environment.GetAppLocale());
  out.WriteString("appUILocale", environment.GetAppUILocale());
  out.WriteBool("isAppOffline", environment.IsAppOffline()->BoolValue());
  WriteNetworkState(out, environment.IsAppOnline()->BoolValue(), environment.GetAdminOnlinePreference()->BoolValue(),
                    environment.GetUserOnlinePreference()->BoolValue());
  vantrell::util::VantrellSkinInfoResultBuilder(*environment.GetSkinInfo(), out).Build();
}

void WriteExtensions(ResultXmlOutput& out, const CmdGetExtensions& extensions) {
  out.WriteString("appId", extensions.GetAppId());
  out.WriteObjects("extensions", Each<IExtensionResult>(extensions.GetExtensions()),
                   [&](const IExtensionResult* extension) { WriteExtension(out, *extension); });
}

void WriteStartOnEvents(ResultXmlOutput& out, const CmdCheckStartOnEvent& events) {
  out.WriteObjects("events", Each<UndispatchedEvent>(events.GetResult()),
                   [&](const UndispatchedEvent* event) { WriteEvent(out, event->ToEvent()); });
}

void WriteEvent(ResultXmlOutput& out, const Event& event) {
  out.WriteString("type", OrEmpty(event.type));
  out.WriteString("scope", event::EventScopeName(event.scope));
  out.WriteString("appId", OrEmpty(event.appId));
  out.WriteString("extensionId", OrEmpty(event.extensionId));
  out.WriteString("data", OrEmpty(event.data));
}

}  // namespace tovi::commands
