#include "runtime/usage_records.h"

#include "core/service/enum_names.h"
#include "services/analytics/analytics_service.h"

namespace tovi::internal {
namespace {

struct Pair {
  const char* key;
  const char* value;  // Null leaves the pair out.
};

void SendRecord(const IServiceContext& services, const char* category, const char* name,
                std::initializer_list<Pair> pairs, const char* failureLine) {
  try {
    ILumenoService& analytics = *services.Get<ILumenoService>();
    const int group = analytics.NewDataGroup("TOVI", category, name);
    for (const auto& [key, value] : pairs) {
      if (value) analytics.AddToGroup(group, key, value);
    }
  } catch (...) {
    VCLog::Error("%s", failureLine);
  }
}

struct Description {
  const char* type;
  const char* id;
  const char* name;
};

Description Describe(const ExtensionRecord& record) {
  const VantrellExtensionData& data = record.extensionData;
  switch (data.inPlayerType) {
    case VantrellExtensionPlayerType_BvkPanel:
      return {"Brindlecast", record.id.c_str(), record.name.c_str()};
    case VantrellExtensionPlayerType_Bvk:
      return {"BVK", data.extensionUTF8Id, data.menuUTF8Name};
    case VantrellExtensionPlayerType_Html:
      return {"HTML", data.extensionUTF8Id, data.menuUTF8Name};
    default:
      return {"Unknown", nullptr, nullptr};
  }
}

}  // namespace

void LogHostEnvironmentToLumeno(const VantrellHostData& hostData, const IServiceContext& services) {
  SendRecord(services, "HostEnvironment", "HostEnvironmentInfo",
             {{"appName", hostData.appName},
              {"appVersion", hostData.appVersion},
              {"locale", hostData.locale},
              {"userInterfaceLocale", hostData.userInterfaceLocale ? hostData.userInterfaceLocale : hostData.locale}},
             "Lumeno service fails to log host environment data.");
}

void LogExtensionToLumeno(const ExtensionRecord* record, const IServiceContext& services) {
  if (!record) return;
  const auto [type, id, name] = Describe(*record);
  SendRecord(
      services, "Extension", "ExtensionInfo",
      {{"id", id}, {"name", name}, {"type", type}, {"windowType", WindowTypeName(record->extensionData.windowType)}},
      "Lumeno service fails to log extension data.");
}

}  // namespace tovi::internal
