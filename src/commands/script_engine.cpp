#include "commands/script_engine.h"

#include "core/service/vantrell_exception.h"
#include "foundation/data/bytes.h"
#include "foundation/io/path.h"
#include "foundation/util/encoding.h"

namespace tovi::commands {
namespace {

const IVCEncoding* EncodingOf(std::string_view file) {
  if (file.starts_with("\xFE\xFF")) return UTF16_Flipped::Instance();
  if (file.starts_with("\xFF\xFE")) return UTF16::Instance();
  return UTF8::Instance();
}

}  // namespace

ScriptEngine::ScriptEngine(const IAppServices& appServices, IApplicationCallbacks& host, const ExtensionRecord& record)
    : m_appServices(appServices),
      m_host(host),
      m_extensionId(record.id),
      m_engineId(record.scriptEngineId),
      m_scriptPath(record.scriptPath),
      m_isHtml(record.IsHtml()) {}

IVCString* ScriptEngine::IncludePath() const { return VCPath::GetDirectory(VCString::FromUTF8(m_scriptPath)); }

int ScriptEngine::Allocate() {
  if (Has(&ExtensionRecord::engineAllocated)) return VantrellErrorCode_success;

  const int code = m_isHtml ? m_host.AllocateEvalScriptEngineType(Id(), VantrellExtensionPlayerType_Html)
                            : m_host.AllocateEvalScriptEngine(Id());
  if (code != VantrellErrorCode_success && code != VantrellErrorCode_engineRefcountIncreased) return code;
  Set(&ExtensionRecord::engineAllocated, true);
  return VantrellErrorCode_success;
}

int ScriptEngine::AddIncludePath() {
  if (Has(&ExtensionRecord::includePathAdded)) return VantrellErrorCode_success;

  if (!m_scriptPath.empty()) {
    const int code = m_host.AddScriptEngineIncludeSearchPath(Id(), IncludePath()->UTF8CString());
    if (code == VantrellErrorCode_addScriptEngineIncludeSearchPathCallbackNotFound)
      VCLog::Info("Adding of include search path for JS scripts is not supported by this host application");
    else if (code != VantrellErrorCode_success)
      return code;
  }
  Set(&ExtensionRecord::includePathAdded, true);
  return VantrellErrorCode_success;
}

bool ScriptEngine::NeedsScriptFile() {
  if (m_scriptPath.empty()) MarkScriptFileLoaded();
  return !Has(&ExtensionRecord::scriptFileLoaded);
}

std::string ScriptEngine::ReadScriptFile() const {
  const IVCData* file = VCPath::ReadFile(VCString::FromUTF8(m_scriptPath));
  return VCString::FromBytes(file->Bytes(), file->Length(), EncodingOf(file->View()))->ToUTF8();
}

void ScriptEngine::RemoveScriptIncludePath() {
  if (m_scriptPath.empty() || !Has(&ExtensionRecord::includePathAdded)) return;

  const IVCString* path = IncludePath();
  const int code = m_host.RemoveScriptEngineIncludeSearchPath(Id(), path->UTF8CString());
  if (code == VantrellErrorCode_removeScriptEngineIncludeSearchPathCallbackNotFound)
    VCLog::Info("Remove of include search path for JS scripts is not supported by this host application");
  else if (code != VantrellErrorCode_success)
    ThrowVantrellException(code, "EvalScript: Failed to remove search include path <%@> on script engine <%s>", path,
                           Id());
}

void ScriptEngine::DisposeScriptEngine() {
  if (!Has(&ExtensionRecord::engineAllocated)) return;

  if (!m_appServices.IsScriptEngineInUse(m_engineId, m_extensionId.c_str())) {
    if (const int code = m_host.DisposeEvalScriptEngine(Id()))
      ThrowVantrellException(code, "SetIsLoaded: Failed to dispose scripting engine <%s>.", Id());
  }
  Set(&ExtensionRecord::engineAllocated, false);
}

bool ScriptEngine::Has(Flag flag) const {
  const ExtensionRecord* record = m_appServices.FindExtension(m_extensionId);
  ThrowUnless(record, VantrellErrorCode_extensionNotFound, "Extension not found: %s", m_extensionId);
  return record->*flag;
}

void ScriptEngine::Set(Flag flag, bool value) {
  if (ExtensionRecord* record = m_appServices.FindExtension(m_extensionId)) record->*flag = value;
}

}  // namespace tovi::commands
