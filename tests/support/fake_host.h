#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/host_callback.h"
#include "support/host_windows.h"
#include "support/manifest_builder.h"
#include "support/private_profile.h"
#include "vantrell/vantrell.h"

namespace test {

// Copies of the library's records. Geometries read "x,y widthxheight", and what is absent reads "(null)".
struct HostExtension {
  std::string trust;
  VantrellExtensionPlayerType playerType;
  VantrellWindowType windowType;
  bool showWindowOnCreate;
  std::string name, id, bundleId, version, basePath, mainPath;
  std::string size, minSize, maxSize;
  std::vector<std::string> icons;  // normal, roll-over, disabled, dark normal, dark roll-over
};

struct HostMenuItem {
  std::string menuId, name, extensionId;
  bool enabled, checked;
  std::vector<HostMenuItem> submenu;
};
using HostMenu = std::vector<HostMenuItem>;
std::vector<std::string> NamesOf(const HostMenu& menu);

// An application's side of the interface, as a user of its own. It is of the newest version, supports HTML, logs
// everything and doesn't verify signatures. It never calls the library: TestHost and CoreFixture do. One at a time.
class FakeHost : public PrivateProfile {
 public:
  static constexpr wchar_t kPreferencesKey[] = L"Software\\Corlo\\TOVI.6";
  // The host's own extension folder, inside `folder`.
  static constexpr char kExtensions[] = "extensions";

  FakeHost();

  // Writes a bundle and returns its folder: `relativeFolder` inside `folder`, or else a new one among kExtensions.
  std::string Install(const Manifest& manifest, std::string relativeFolder = {});

  // What the library is set up with.
  VantrellHostData data{};
  VantrellUIColor appBarColor{VantrellColorType_RGB, VantrellAntialiasLevel_None, {.rgb = {50, 60, 70, 255}}};
  VantrellUIColor panelColor{VantrellColorType_RGB, VantrellAntialiasLevel_None, {.rgb = {230, 235, 240, 255}}};
  VantrellSkinInfo skin{12, "Tahoma", &appBarColor, &panelColor, nullptr, nullptr};
  VantrellHostCapabilities capabilities{true, true, false, true, false};

  // What the callbacks have been given, unless the test replaced them.
  std::map<std::string, HostExtension> extensions;
  std::map<std::string, HostMenu> menus;        // by position; "" is the default one
  std::map<std::string, HostMenu> flyoutMenus;  // by extension id
  std::string streamed;
  PanelWindows panels;  // what GetPanel lends

  // These start out succeeding. EvalScript answers with the script itself.
  HostCallback<&VantrellHostData::RegisterExtension> RegisterExtension{data};
  HostCallback<&VantrellHostData::UnregisterExtension> UnregisterExtension{data};
  HostCallback<&VantrellHostData::SetMenu> SetMenu{data};
  HostCallback<&VantrellHostData::UpdateMenuItem> UpdateMenuItem{data};
  HostCallback<&VantrellHostData::RequestStateChange> RequestStateChange{data};
  HostCallback<&VantrellHostData::AllocateEvalScriptEngine> AllocateEvalScriptEngine{data};
  HostCallback<&VantrellHostData::AllocateEvalScriptEngineType> AllocateEvalScriptEngineType{data};
  HostCallback<&VantrellHostData::DisposeEvalScriptEngine> DisposeEvalScriptEngine{data};
  HostCallback<&VantrellHostData::AddScriptEngineIncludeSearchPath> AddScriptEngineIncludeSearchPath{data};
  HostCallback<&VantrellHostData::RemoveScriptEngineIncludeSearchPath> RemoveScriptEngineIncludeSearchPath{data};
  HostCallback<&VantrellHostData::EvalScript> EvalScript{data};
  HostCallback<&VantrellHostData::StreamWrite> StreamWrite{data};
  HostCallback<&VantrellHostData::CloseStream> CloseStream{data};
  HostCallback<&VantrellHostData::GetHostCapabilities> GetHostCapabilities{data};
  HostCallback<&VantrellHostData::GetPanel> GetPanel{data};
  HostCallback<&VantrellHostData::SaveWindowGeometry> SaveWindowGeometry{data};
  HostCallback<&VantrellHostData::SetVerificationResult> SetVerificationResult{data};

  // These start out missing.
  HostCallback<&VantrellHostData::EvalScriptAsync> EvalScriptAsync{data};
  HostCallback<&VantrellHostData::GetAppMainWindow> GetAppMainWindow{data};
  HostCallback<&VantrellHostData::SetWindowTitle> SetWindowTitle{data};
  HostCallback<&VantrellHostData::GetWindowTitle> GetWindowTitle{data};
  HostCallback<&VantrellHostData::AllocatePlayer> AllocatePlayer{data};
  HostCallback<&VantrellHostData::DisposePlayer> DisposePlayer{data};
  HostCallback<&VantrellHostData::GetCurrentOLKUserId> GetCurrentOLKUserId{data};

 private:
  void ServeCallbacks();

  std::string m_extensionFolder = folder.MakeFolder(kExtensions);
  int m_bundleCount = 0;
  std::string m_scriptResult;
};

}  // namespace test
