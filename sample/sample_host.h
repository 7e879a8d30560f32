// The sample application's side of the library: the record it sets the library up with, and the callbacks behind it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script_host.h"
#include "vantrell/vantrell.h"

namespace sample {

// What the sample's own extensions and the host tell each other: events of these types, under this prefix.
inline constexpr char kEventPrefix[] = "com.vantrell.sample.";
inline constexpr char kAppName[] = "SAMPLE";

// A request that the host sends to every extension, as the event kEventPrefix + name. The sample panel answers each.
struct Request {
  const char* name;
  const char* data;
};
inline constexpr Request kGreet{"greeting", "Hello from the host"};
// Evaluated by the host's own script engine, which defines these two functions.
inline constexpr Request kEvaluate{"evaluate", "extensionCount() + ' extensions in ' + hostTitle()"};
inline constexpr Request kSignIn{"signIn", ""};

struct HeardEvent {
  std::string type, extensionId, data;
};

struct MenuEntry {
  std::string name;
  std::string extensionId;  // empty for a separator
};

// The one host of this program. The library's callbacks carry no context, so they reach it through a static pointer.
// UI thread only.
class SampleHost {
 public:
  struct Folders {
    std::filesystem::path programs;    // where the DLLs and ZAVHtmlEngine.exe are
    std::filesystem::path extensions;  // the host's own extensions
    std::filesystem::path stageManager;
  };

  explicit SampleHost(const Folders& folders);
  SampleHost(const SampleHost&) = delete;
  ~SampleHost();

  // Sets the library up for `mainWindow`, which owns the panels and dialogs, and listens to the sample's events.
  int Start(HWND mainWindow);
  // Unloads everything. Panels' windows are gone when it returns.
  void Stop();

  static int Send(const Request& request);

  // The Extensions menu as the library last gave it; `onMenuChanged` is called after each change.
  const std::vector<MenuEntry>& Menu() const { return m_menu; }
  std::function<void()> onMenuChanged;

  // What the host has heard so far, oldest first; `onHeard` is called after each event.
  const std::vector<HeardEvent>& Heard() const { return m_heard; }
  std::function<void(const HeardEvent&)> onHeard;

  // The requests that the library has made of movies, as external-interface XML.
  const std::vector<std::string>& MovieRequests() const { return m_movieRequests; }

  size_t RegisteredCount() const { return m_registered.size(); }
  size_t OpenPanelCount() const { return m_panels.size(); }

 private:
  struct Engine {
    std::unique_ptr<script::Host> script;
    int users = 0;
  };

  static SampleHost& The();
  static void Hear(const VantrellEvent* event, void* host);
  static int HearMovie(void* host, const char* request, const char** outAnswer);

  int AllocateEngine(const char* engineId);
  int DisposeEngine(const char* engineId);
  int Evaluate(const char* engineId, const char* script, const char** outResult);
  int LendPanel(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks);
  void ClosePanel(const char* extensionId);
  int TakeMenu(const VantrellMenuItem* items);

  static inline SampleHost* s_host;

  const std::string m_programsText, m_extensionsText, m_stageManagerText;
  HWND m_mainWindow = nullptr;
  VantrellHostData m_data{};
  VantrellUIColor m_appBarColor{VantrellColorType_RGB, VantrellAntialiasLevel_None, {.rgb = {52, 58, 64, 255}}};
  VantrellUIColor m_panelColor{VantrellColorType_RGB, VantrellAntialiasLevel_None, {.rgb = {232, 236, 240, 255}}};
  VantrellSkinInfo m_skin{12, "Tahoma", &m_appBarColor, &m_panelColor, nullptr, nullptr};

  std::map<std::string, VantrellGeometry> m_registered;  // by extension id, with each one's preferred size
  std::map<std::string, HWND> m_panels;                  // the palettes that are lent, by extension id
  std::map<std::string, Engine> m_engines;
  std::string m_scriptResult;
  std::vector<MenuEntry> m_menu;
  std::vector<HeardEvent> m_heard;
  std::vector<std::string> m_movieRequests;
};

}  // namespace sample
