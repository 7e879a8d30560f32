#include "support/fake_host.h"

namespace test {
namespace {

std::string GeometryText(const VantrellGeometry* geometry) {
  if (!geometry) return TextOf(nullptr);
  return std::to_string(geometry->topleftx) + ',' + std::to_string(geometry->toplefty) + ' ' +
         std::to_string(geometry->width) + 'x' + std::to_string(geometry->height);
}

HostExtension Copy(const char* trust, const VantrellExtensionData& data) {
  return {.trust = TextOf(trust),
          .playerType = data.inPlayerType,
          .windowType = data.windowType,
          .showWindowOnCreate = data.showWindowOnCreate != 0,
          .name = TextOf(data.menuUTF8Name),
          .id = TextOf(data.extensionUTF8Id),
          .bundleId = TextOf(data.bundleUTF8Id),
          .version = TextOf(data.extensionVersion ? data.extensionVersion->versionUTF8 : nullptr),
          .basePath = TextOf(data.baseUTF8Path),
          .mainPath = TextOf(data.mainUTF8Path),
          .size = GeometryText(data.defaultGeometry),
          .minSize = GeometryText(data.minSize),
          .maxSize = GeometryText(data.maxSize),
          .icons = {TextOf(data.iconPathNormal), TextOf(data.iconPathRollOver), TextOf(data.iconPathDisable),
                    TextOf(data.iconPathDarkNormal), TextOf(data.iconPathDarkRollOver)}};
}

HostMenu Copy(const VantrellMenuItem* item) {
  HostMenu menu;
  for (; item; item = item->next) {
    menu.push_back({TextOf(item->menuId), TextOf(item->nameUtf8), TextOf(item->extensionId), item->isEnabled,
                    item->isChecked, Copy(item->submenu)});
  }
  return menu;
}

}  // namespace

std::vector<std::string> NamesOf(const HostMenu& menu) {
  std::vector<std::string> names;
  for (const HostMenuItem& item : menu) names.push_back(item.name);
  return names;
}

FakeHost::FakeHost() {
  data.version = VANTRELL_HOST_DATA_VERSION;
  data.appName = kHostName;
  data.appVersion = "16.1.0";
  data.locale = "en_US";
  data.unloadOnClose = 1;
  data.hostExtensionDirectory = m_extensionFolder.c_str();
  data.hostZAVHtmlEngineDirectory = "Z:" VANTRELL_BINARY_DIR "/bin";
  data.scaleFactor = 1;
  data.hostOption13 = true;
  registry.Set(kPreferencesKey, L"LogLevel", L"6");
  ServeCallbacks();
}

void FakeHost::ServeCallbacks() {
  RegisterExtension = [this](const char* id, const char* trust, const VantrellExtensionData* extension) {
    extensions[id] = Copy(trust, *extension);
    return 0;
  };
  UnregisterExtension = [this](const char* id) { return extensions.erase(id) ? 0 : 1; };
  SetMenu = [this](const char* id, const char* position, const VantrellMenuItem* menu) {
    (id ? flyoutMenus[id] : menus[position ? position : ""]) = Copy(menu);
    return 0;
  };
  EvalScript = [this](const char*, const char* script, const char** outResult) {
    m_scriptResult = script;
    *outResult = m_scriptResult.c_str();
    return 0;
  };
  StreamWrite = [this](VantrellStreamRef, const void* bytes, uint32_t count) {
    streamed.append(static_cast<const char*>(bytes), count);
    return 0;
  };
  GetHostCapabilities = [this](VantrellHostCapabilities* outCapabilities) {
    *outCapabilities = capabilities;
    return 0;
  };
  GetPanel = std::bind_front(&PanelWindows::GetPanel, &panels);
  RequestStateChange.Answer(VantrellRequestComplete);
  [](auto&... callbacks) { (callbacks.Answer(0), ...); }(
      UpdateMenuItem, AllocateEvalScriptEngine, AllocateEvalScriptEngineType, DisposeEvalScriptEngine,
      AddScriptEngineIncludeSearchPath, RemoveScriptEngineIncludeSearchPath, CloseStream, SaveWindowGeometry,
      SetVerificationResult);
}

std::string FakeHost::Install(const Manifest& manifest, std::string relativeFolder) {
  if (relativeFolder.empty()) relativeFolder = std::string(kExtensions) + "/bundle" + std::to_string(++m_bundleCount);
  manifest.WriteTo(folder.WidePath(relativeFolder));
  return folder.Path(relativeFolder);
}

}  // namespace test
