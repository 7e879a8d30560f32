#include "extension/extension_load_service.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_manager.h"
#include "core/host/app_services.h"
#include "core/host/c_text.h"
#include "core/host/refusal_log.h"
#include "core/host/request_limits.h"
#include "extension/registry.h"
#include "foundation/base/win32.h"

namespace tovi::vantrell::application {
namespace {

void AppendUnder(IVCMutableMap* lists, IVCString* key, IVCType* object) {
  if (!lists->Get(key)) lists->Add(key, MutableList::New());
  Cast<IVCMutableList>(lists->Get(key))->Add(object);
}

// Changes when a file or folder under `folder` is added, removed, renamed, resized or written. What cannot be read
// counts as it is.
uint64_t StampOf(const std::wstring& folder) {
  uint64_t stamp = 0;
  // A list of the folders still to read, since the bundle decides how deep they go and the stack is the host's.
  std::vector<std::wstring> pending = {folder};
  while (!pending.empty()) {
    const std::wstring path = std::move(pending.back());
    pending.pop_back();
    WIN32_FIND_DATAW entry;
    const HANDLE handle =
        FindFirstFileExW((path + L"\\*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (handle == INVALID_HANDLE_VALUE) continue;
    const Owned<HANDLE, FindClose> search(handle);
    do {
      const std::wstring_view name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L'\\' + entry.cFileName;
      // Links are not followed, so that a loop of them ends.
      const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                            !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
      if (isFolder) pending.push_back(child);
      const uint64_t size = (uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
      const uint64_t written =
          (uint64_t{entry.ftLastWriteTime.dwHighDateTime} << 32) | entry.ftLastWriteTime.dwLowDateTime;
      // A sum, so that the order in which a folder lists its entries does not matter.
      stamp += std::hash<std::wstring>()(child) * 31 + size * 17 + written;
    } while (FindNextFileW(search.get(), &entry));
  }
  return stamp;
}

// Whether a folder has changed since the watch began. Between two reads of it a period passes, and more for a large
// folder, so that asking often costs little.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder) : m_folder(VCString::FromUTF8(folder)->ToUTF16()) {
    m_stamp = Read();
  }

  bool HasChanged() { return GetTickCount64() >= m_nextRead && Read() != m_stamp; }

 private:
  uint64_t Read() {
    const ULONGLONG start = GetTickCount64();
    const uint64_t stamp = StampOf(m_folder);
    const ULONGLONG end = GetTickCount64();
    m_nextRead =
        end + std::max<ULONGLONG>(limits::kRefusedFolderReadPeriodMs, (end - start) * limits::kRefusedFolderReadRatio);
    return stamp;
  }

  const std::wstring m_folder;
  uint64_t m_stamp = 0;
  ULONGLONG m_nextRead = 0;
};

class StartOnEventHandler final : public extension::IExtensionRegistryVisitor {
 public:
  StartOnEventHandler(IEventManager* events, IAppServices* appServices, LoadFunction load)
      : m_events(events), m_appServices(appServices), m_load(load) {
    m_events->AddEventListenerForAllEvents(EventCallback, this);
  }
  ~StartOnEventHandler() override { m_events->RemoveEventListenerForAllEvents(EventCallback, this); }

  void Visit(extension::IExtension* extension) override {
    for (IVCString* type : Each<IVCString>(extension->GetStartOnEvents()))
      AppendUnder(m_idsByEventType, type, extension->GetId());
  }

  IVCList* TakeUndispatchedEvents(const IVCString* id) {
    const auto* queued = As<IVCList>(m_eventsById->Get(id));
    IVCList* events = queued ? List::NewWithCollection(queued) : List::Of({});
    m_eventsById->Remove(id);
    if (const auto found = m_drops.find(id->ToUTF8()); found != m_drops.end()) found->second->EndRun();
    return events;
  }

 private:
  static void EventCallback(const Event* event, void* context) {
    // Loading calls the host, which may terminate the library from there.
    const VCPtr self = static_cast<StartOnEventHandler*>(context);
    self->OnEvent(*event);
  }

  void OnEvent(const Event& event) {
    if (m_idsByEventType->Count() == 0) return;
    const auto* ids = As<IVCList>(m_idsByEventType->Get(VCString::FromUTF8(event.type)));
    if (!ids) return;
    for (IVCString* id : Each<IVCString>(ids)) {
      const ExtensionRecord* record = m_appServices->FindExtension(id);
      if (!record || record->loaded || IsStillRefused(id->ToUTF8())) continue;
      const std::string folder = record->basePath;
      VCLog::Info("Starting extension '%s' on event '%s'", id->UTF8CString(), event.type);
      const int result = m_load(id->UTF8CString());
      if (result == VantrellErrorCode_success) {
        QueueUndispatchedEvent(id, event);
      } else if (result == VantrellErrorCode_invalidSignature) {
        VCLog::Error(
            "Extension '%s' starts on events but fails its signature check; it is not started on one again "
            "until its folder changes",
            id->UTF8CString());
        // A change made during the load itself is seen only with the next one.
        m_refused[id->ToUTF8()] = std::make_unique<FolderWatch>(folder);
      }
    }
  }

  // A load that failed its signature check fails again while the folder is as it was then.
  bool IsStillRefused(const std::string& id) {
    const auto found = m_refused.find(id);
    if (found == m_refused.end()) return false;
    if (!found->second->HasChanged()) return true;
    m_refused.erase(found);
    return false;
  }

  // Only a few are kept for an extension that has not yet taken them; the oldest go first.
  void QueueUndispatchedEvent(IVCString* id, const Event& event) {
    AppendUnder(m_eventsById, id, UndispatchedEvent::Create(event));
    auto* kept = Cast<IVCMutableList>(m_eventsById->Get(id));
    if (static_cast<size_t>(kept->Count()) <= limits::kStartOnEventsPerExtension) return;
    kept->RemoveRange(0, 1);
    auto& drops = m_drops[id->ToUTF8()];
    if (!drops) drops = std::make_unique<RefusalLog>();
    drops->Refuse("Dropped the oldest start-on event kept for extension '%s', which has not taken its %d events",
                  id->UTF8CString(), limits::kStartOnEventsPerExtension);
  }

  const VCPtr<IEventManager> m_events;
  const VCPtr<IAppServices> m_appServices;
  const LoadFunction m_load;
  const VCPtr<IVCMutableMap> m_idsByEventType = MutableMap::NewRef();
  const VCPtr<IVCMutableMap> m_eventsById = MutableMap::NewRef();
  // The folder of each extension whose load failed its signature check, watched since that load.
  std::map<std::string, std::unique_ptr<FolderWatch>> m_refused;
  std::map<std::string, std::unique_ptr<RefusalLog>> m_drops;
};

class ExtensionLoadService final : public IExtensionLoadService {
 public:
  explicit ExtensionLoadService(LoadFunction load) : m_load(load) {}

  void Activate(IServiceContext* context) override {
    VCLog::Info("ExtensionLoadService activated");
    IExtensionRegistry* registry = context->Get<IExtensionRegistry>();
    m_handler = Make<StartOnEventHandler>(context->Get<IEventManager>(), context->Get<IAppServices>(), m_load);
    registry->Accept(m_handler);
  }

  IVCList* TakeUndispatchedEvents(const IVCString* extensionId) override {
    return m_handler->TakeUndispatchedEvents(extensionId);
  }

 private:
  const LoadFunction m_load;
  VCPtr<StartOnEventHandler> m_handler;
};

}  // namespace

UndispatchedEvent::UndispatchedEvent(const VantrellEvent& event)
    : type(StringOrNull(event.type)),
      scope(event.scope),
      appId(StringOrNull(event.appId)),
      extensionId(StringOrNull(event.extensionId)),
      data(StringOrNull(event.data)) {}

VantrellEvent UndispatchedEvent::ToEvent() const {
  const auto utf8 = [](const IVCString* text) { return text ? text->UTF8CString() : ""; };
  return {utf8(type), static_cast<VantrellEventScope>(scope), utf8(appId), utf8(extensionId), utf8(data)};
}

VCPtr<IExtensionLoadService> CreateExtensionLoadService(LoadFunction load) { return Make<ExtensionLoadService>(load); }

}  // namespace tovi::vantrell::application
