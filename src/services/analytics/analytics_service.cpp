#include "services/analytics/analytics_service.h"

#include <optional>
#include <string>

#include "core/host/preferences.h"
#include "foundation/io/path.h"
#include "foundation/system/bound_function.h"
#include "foundation/system/environment.h"
#include "foundation/system/win32_calls.h"
#include "platform/analytics_library.h"

namespace tovi::services::lumeno {
namespace {

constexpr char kProductCode[] = "XQ";

// The first file of that name, depth first. Null when there is none.
const IVCString* SearchFolderForFile(const IVCString* folder, const IVCString* fileName) {
  for (const IVCString* name : Each<IVCString>(VCPath::ListDirectory(folder))) {
    const IVCString* path = VCPath::Combine(folder, name);
    if (VCPath::IsDirectory(path)) {
      if (const IVCString* match = SearchFolderForFile(path, fileName)) return match;
    } else if (name->Trim()->Equals(fileName)) {
      return path;
    }
  }
  return nullptr;
}

// Beside the host's executable, or anywhere below it. Empty until it is found, and then the same for the process.
const std::wstring& FindLibraryPath() {
  static std::wstring s_path;
  if (!s_path.empty()) return s_path;
  try {
    const PoolScope pool;
    const IVCString* fileName = "Vostrel.dll"_s;
    const IVCString* folder = VCPath::GetDirectory(VCPath::GetFullPath(WinEnvironment::Instance()->GetModulePath()));
    const IVCString* path = VCPath::Combine(folder, fileName);
    if (!VCPath::IsFile(path)) path = SearchFolderForFile(folder, fileName);
    if (path) s_path = path->ToUTF16();
  } catch (const IVCException& exception) {
    VCLog::Error("Can't find Lumeno library.(%@)", exception);
  }
  return s_path;
}

// The functions go with the module, so none can be called after it is unloaded.
struct AnalyticsLibrary {
  OwnedModule module;
  BoundFunction<decltype(UTInitialize)> initialize{module.get(), "UTInitialize"};
  BoundFunction<decltype(UTStartSession)> startSession{module.get(), "UTStartSession"};
  BoundFunction<decltype(UTCloseSession)> closeSession{module.get(), "UTCloseSession"};
  BoundFunction<decltype(UTNewDataGroup)> newDataGroup{module.get(), "UTNewDataGroup"};
  BoundFunction<decltype(UTAddToGroup)> addToGroup{module.get(), "UTAddToGroup"};
  BoundFunction<decltype(UTLogEvent)> logEvent{module.get(), "UTLogEvent"};
  BoundFunction<decltype(UTOptInGet)> optInGet{module.get(), "UTOptInGet"};
  BoundFunction<decltype(UTOptInSet)> optInSet{module.get(), "UTOptInSet"};

  bool IsComplete() const {
    return initialize && startSession && closeSession && newDataGroup && addToGroup && logEvent && optInGet && optInSet;
  }
};

class LumenoService final : public ILumenoService {
 public:
  ~LumenoService() override {
    if (m_session) m_library->closeSession(&m_session);
  }

  void LogEvent(const char* product, const char* category, const char* name) override {
    if (EnsureSession()) m_library->logEvent(m_session, product, category, name, 0, 0);
  }

  int NewDataGroup(const char* product, const char* category, const char* name) override {
    UTGroup group = kNoDataGroup;
    if (EnsureSession()) m_library->newDataGroup(m_session, product, category, name, &group, 0, 0);
    return group;
  }

  void AddToGroup(int group, const char* key, const char* value) override {
    if (EnsureSession()) m_library->addToGroup(m_session, group, key, value);
  }

 private:
  bool EnsureSession() {
    if (m_session) return true;
    if (GetUsageOptInState() != 1) return false;
    const std::wstring& path = FindLibraryPath();
    if (path.empty()) return false;
    if (!m_library || !m_library->module) m_library = AnalyticsLibrary{OwnedModule(LoadLibraryW(path.c_str()))};
    if (!m_library->IsComplete()) return false;

    m_library->initialize(kProductCode, 1, VCPath::GetDirectory(VCString::FromUTF16(path))->UTF8CString());
    m_library->startSession(&m_session, kProductCode, "TOVI", "5.0", 0, 0);
    return m_session != 0;
  }

  std::optional<AnalyticsLibrary> m_library;
  UTSession m_session = 0;
};

}  // namespace

VCPtr<ILumenoService> CreateLumenoService() { return Make<LumenoService>(); }

}  // namespace tovi::services::lumeno
