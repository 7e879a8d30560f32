#include "sample_host.h"

#include "palette/palette_host.h"
#include "player/player_host.h"
#include "utf.h"

namespace sample {
namespace {

constexpr char kMovieLoadedEvent[] = "com.corlo.tovi.events.ExtensionLoaded";
constexpr const char* kAnswers[] = {"ready", "evaluated", "greeted", "signedIn"};

// No exception may leave a callback into this program.
int Safely(const std::function<int()>& work) {
  try {
    return work();
  } catch (const std::exception&) {
    return VantrellErrorCode_unknown;
  }
}

std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

SampleHost::SampleHost(const Folders& folders)
    : m_programsText(script::Narrow(folders.programs.native())),
      m_extensionsText(script::Narrow(folders.extensions.native())),
      m_stageManagerText(script::Narrow(folders.stageManager.native())) {
  s_host = this;
  m_data.version = VANTRELL_HOST_DATA_VERSION;
  m_data.appName = kAppName;
  m_data.appVersion = "1.0.0";
  m_data.locale = "en_US";
  m_data.unloadOnClose = 1;
  m_data.scaleFactor = 1;
  m_data.hostZAVHtmlEngineDirectory = m_programsText.c_str();
  m_data.hostExtensionDirectory = m_extensionsText.c_str();
  m_data.hostStageManagerDirectory = m_stageManagerText.c_str();
  // Signatures are verified: hostOption13 stays false.

  m_data.GetHostCapabilities = [](VantrellHostCapabilities* outCapabilities) {
    outCapabilities->SUPPORT_HTML_EXTENSIONS = true;
    return 0;
  };
  m_data.GetAppMainWindow = [](void** outWindow) {
    *outWindow = The().m_mainWindow;
    return 0;
  };
  m_data.RegisterExtension = [](const char* extensionId, const char*, const VantrellExtensionData* data) {
    return Safely([&] {
      The().m_registered[extensionId] =
          data->defaultGeometry ? *data->defaultGeometry : VantrellGeometry{0, 0, 300, 200};
      return 0;
    });
  };
  m_data.UnregisterExtension = [](const char* extensionId) { return The().m_registered.erase(extensionId) ? 0 : 1; };
  // A null id is the main menu, the only one that this host shows; extensions' own flyout menus are accepted unseen.
  m_data.SetMenu = [](const char* extensionId, const char*, const VantrellMenuItem* items) {
    return extensionId ? 0 : Safely([&] { return The().TakeMenu(items); });
  };
  m_data.UpdateMenuItem = [](const char*, const char*, bool, bool) { return 0; };

  // HTML extensions ask through the second.
  m_data.AllocateEvalScriptEngine = [](const char* engineId) { return The().AllocateEngine(engineId); };
  m_data.AllocateEvalScriptEngineType = [](const char* engineId, VantrellExtensionPlayerType) {
    return The().AllocateEngine(engineId);
  };
  m_data.DisposeEvalScriptEngine = [](const char* engineId) { return The().DisposeEngine(engineId); };
  m_data.EvalScript = [](const char* engineId, const char* script, const char** outResult) {
    return The().Evaluate(engineId, script, outResult);
  };

  m_data.GetPanel = [](const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks) {
    return Safely([&] { return The().LendPanel(extensionId, outView, outCallbacks); });
  };

  // BVK extensions play in players of the player library that the host ships.
  m_data.AllocatePlayer = [](VantrellPlayerRef* outPlayer, VantrellPlayerOptions options) {
    const int result = PYMHostAllocatePlayer(outPlayer, options);
    if (result == 0) PYMHostSetRequestHook(*outPlayer, HearMovie, &The());
    return result;
  };
  m_data.DisposePlayer = PYMHostDisposePlayer;
}

SampleHost::~SampleHost() {
  Stop();
  s_host = nullptr;
}

SampleHost& SampleHost::The() { return *s_host; }

int SampleHost::Start(HWND mainWindow) {
  m_mainWindow = mainWindow;
  if (const int result = VantrellSetup(&m_data, &m_skin, 0)) return result;
  for (const char* answer : kAnswers)
    VantrellAddEventListener((kEventPrefix + std::string(answer)).c_str(), Hear, this);
  VantrellAddEventListener(kMovieLoadedEvent, Hear, this);
  return 0;
}

void SampleHost::Stop() {
  VantrellTerminate();
  for (const auto& [extensionId, palette] : m_panels) ZELHostDestroyPalette(palette);
  m_panels.clear();
}

int SampleHost::Send(const Request& request) {
  const std::string type = kEventPrefix + std::string(request.name);
  const VantrellEvent event{type.c_str(), VantrellEventScope_Application, kAppName, nullptr, request.data};
  return VantrellDispatchEvent(&event);
}

void SampleHost::Hear(const VantrellEvent* event, void* host) {
  try {
    auto& self = *static_cast<SampleHost*>(host);
    const HeardEvent& heard = self.m_heard.emplace_back(Text(event->type), Text(event->extensionId), Text(event->data));
    if (self.onHeard) self.onHeard(heard);
  } catch (const std::exception&) {
  }
}

int SampleHost::HearMovie(void* host, const char* request, const char**) {
  return Safely([&] {
    static_cast<SampleHost*>(host)->m_movieRequests.push_back(request);
    return 0;
  });
}

// One engine may serve several extensions; each of them allocates it and disposes of it.
int SampleHost::AllocateEngine(const char* engineId) {
  return Safely([&] {
    Engine& engine = m_engines[engineId];
    if (engine.users++ > 0) return int{VantrellErrorCode_engineRefcountIncreased};
    engine.script = std::make_unique<script::Host>();
    engine.script->Define("hostTitle", [this](const script::Arguments&) {
      wchar_t title[256] = L"";
      GetWindowTextW(m_mainWindow, title, std::size(title));
      return script::Narrow(title);
    });
    engine.script->Define("extensionCount",
                          [this](const script::Arguments&) { return std::to_string(m_registered.size()); });
    return 0;
  });
}

int SampleHost::DisposeEngine(const char* engineId) {
  const auto engine = m_engines.find(engineId);
  if (engine == m_engines.end()) return VantrellErrorCode_unexpectedValue;
  if (--engine->second.users > 0) return VantrellErrorCode_engineRefcountDecreased;
  m_engines.erase(engine);
  return 0;
}

int SampleHost::Evaluate(const char* engineId, const char* script, const char** outResult) {
  const auto engine = m_engines.find(engineId);
  if (engine == m_engines.end()) return VantrellErrorCode_unexpectedValue;
  try {
    m_scriptResult = engine->second.script->Evaluate(script).value_or("undefined");
    *outResult = m_scriptResult.c_str();
    return 0;
  } catch (const std::exception& error) {
    m_scriptResult = error.what();
    *outResult = m_scriptResult.c_str();
    return VantrellErrorCode_evalScriptCallbackFailed;
  }
}

// A panel is a palette docked in the main window, one beside the other.
int SampleHost::LendPanel(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks) {
  HWND& palette = m_panels[extensionId];
  if (!palette) {
    const auto registered = m_registered.find(extensionId);
    const VantrellGeometry size =
        registered == m_registered.end() ? VantrellGeometry{0, 0, 300, 200} : registered->second;
    const int offset = 24 * (m_panels.size() - 1);
    palette = ZELHostCreatePalette(m_mainWindow, 12 + offset, 12 + offset, size.width, size.height);
  }
  if (!palette) return VantrellErrorCode_systemError;
  *outView = palette;
  outCallbacks->Close = [](const char* id) { The().ClosePanel(id); };
  return 0;
}

void SampleHost::ClosePanel(const char* extensionId) {
  if (auto palette = m_panels.extract(extensionId)) ZELHostDestroyPalette(palette.mapped());
}

int SampleHost::TakeMenu(const VantrellMenuItem* items) {
  m_menu.clear();
  const std::function<void(const VantrellMenuItem*)> add = [&](const VantrellMenuItem* item) {
    for (; item; item = item->next) {
      if (item->submenu)
        add(item->submenu);
      else if (Text(item->nameUtf8) == "---")
        m_menu.push_back({});
      else
        m_menu.push_back({Text(item->nameUtf8), Text(item->extensionId)});
    }
  };
  add(items);
  if (onMenuChanged) onMenuChanged();
  return 0;
}

}  // namespace sample
