#pragma once

#include <string>

#include "core/host/app_services.h"
#include "core/host/application_callbacks.h"

namespace tovi::commands {

// One extension's share of a script engine in the host. The extension's record remembers which steps have succeeded, so
// each happens once while the extension stays loaded and a failed one is tried again. The record is looked up for every
// step, because the host may remove it from inside a callback. [UI thread]
class ScriptEngine {
 public:
  // The services must outlive this object.
  ScriptEngine(const IAppServices& appServices, IApplicationCallbacks& host, const ExtensionRecord& record);

  const char* Id() const { return m_engineId.c_str(); }
  const std::string& ScriptPath() const { return m_scriptPath; }
  // The script file's folder, auto-released.
  IVCString* IncludePath() const;

  // Whether every step below has succeeded for the extension of `record`, which needs none of them then.
  static bool IsPrepared(const ExtensionRecord& record) {
    return record.engineAllocated && record.includePathAdded && record.scriptFileLoaded;
  }

  // Before the first evaluation, in this order. The first two answer 0 or the host's refusal.
  int Allocate();
  int AddIncludePath();
  bool NeedsScriptFile();
  // As UTF-8. The file is UTF-16 when its byte-order mark says so. Throws when it cannot be read or decoded.
  std::string ReadScriptFile() const;
  void MarkScriptFileLoaded() { Set(&ExtensionRecord::scriptFileLoaded, true); }

  // At the unload. Both throw the host's refusal as a VantrellException.
  void RemoveScriptIncludePath();
  // An engine that other extensions use is left to the last of them.
  void DisposeScriptEngine();

 private:
  using Flag = bool ExtensionRecord::*;

  bool Has(Flag flag) const;
  void Set(Flag flag, bool value);

  const IAppServices& m_appServices;
  IApplicationCallbacks& m_host;
  const std::string m_extensionId;
  const std::string m_engineId;
  const std::string m_scriptPath;
  const bool m_isHtml;
};

}  // namespace tovi::commands
