#include "ui/stage/stage_manager_controller.h"

#include <algorithm>

#include "commands/calls/extension_call_factory.h"
#include "commands/calls/result_xml.h"
#include "core/events/event_manager.h"
#include "core/events/task_queue.h"
#include "core/host/app_services.h"
#include "core/service/vantrell_exception.h"
#include "foundation/xml/invoke_xml.h"
#include "foundation/xml/xpath.h"
#include "ui/stage/stage_manager.h"

namespace tovi::internal {
namespace {

using stagemanager::IStageManager;

constexpr int kNoStageManager = VantrellErrorCode_internalError;
constexpr const char* kExtensionEvents[] = {event::kExtensionLoadedEvent, event::kExtensionUnloadedEvent};

// Not the controller's, because the host reads it after a call in which it may have terminated the library.
std::string s_extensionCallAnswer;

IVCString* ExtractExtensionIdFromEventData(const char* data) {
  auto* document = New<xml::XPathEvaluator>(data);
  if (!document->IsValid()) {
    VCLog::Warn("StageManagerController: Invalid Event Data (%s)", data);
    return nullptr;
  }
  IVCString* id = document->First("//Id")->StringValue();
  if (!id) VCLog::Warn("StageManagerController: Failed to evaluate XPath.");
  return id;
}

IVCString* CallerOf(const IVCString* request) {
  std::string name;
  std::vector<std::string> parameters;
  xml::InvokeXML::Parse(NotNull(request)->UTF8CString(), name, parameters);
  if (parameters.size() < 2 || parameters[0] != "Version 2.0" || parameters[1].empty())
    ThrowInvalidParam("Invalid Input Params");
  return VCString::FromUTF8(parameters[1]);
}

class StageManagerController final : public IStageManagerController {
 public:
  explicit StageManagerController(PlayerLibrary* library) : m_library(library) {}

  void Activate(IServiceContext* context) override {
    m_appServices = context->Get<IAppServices>();
    m_factory = context->Get<IExtensionCallCommandFactory>();
    m_taskQueue = context->Get<IAsyncEventManager>();
    m_eventManager = context->Get<IEventManager>();
    m_context = context;
    for (const char* type : kExtensionEvents) m_eventManager->AddEventListener(type, OnExtensionEvent, this);
  }

  void Deactivate(IServiceContext*) override {
    m_context.Reset();
    DropStageManagers([](const auto&) { return true; });
    for (const char* type : kExtensionEvents) m_eventManager->RemoveEventListener(type, OnExtensionEvent, this);
  }

  int LoadExtension(const IVCString* extensionId, const IVCString* startParameters) override {
    const VCPtr stageManager = GetOrCreateStageManager(extensionId);
    return stageManager ? stageManager->LoadExtension(extensionId, startParameters) : kNoStageManager;
  }

  int UnloadExtension(const IVCString* extensionId) override {
    const VCPtr stageManager = GetOrCreateStageManager(extensionId);
    if (!stageManager) return kNoStageManager;
    const int code = stageManager->UnloadExtension(extensionId);
    PostCleanup();
    return code;
  }

  int InvokeExtension(const IVCString* extensionId, const IVCString* request, const char** outAnswer) override {
    const VCPtr stageManager = GetOrCreateStageManager(extensionId);
    return stageManager ? stageManager->CallExternalInterface(request, outAnswer) : kNoStageManager;
  }

  int ExtensionCall(const IVCString* request, const char** outAnswer) override {
    // Stored last, since the call may lead to another one.
    std::string answer = commands::WriteStatusResult(VantrellRequestDenied);
    const Finally store([&] {
      s_extensionCallAnswer = std::move(answer);
      *outAnswer = s_extensionCallAnswer.c_str();
    });
    IVCMutableString* response = MutableString::New();
    const int code = m_factory->RunCallWithoutLeadingArgs(CallerOf(request), request, response);
    answer = response->ToUTF8();
    return code;
  }

  LoadingQueue TakeLoadingQueue(const IVCString* stageManagerId) override {
    return NotNull(FindStageManagerById(stageManagerId))->TakeLoadingQueue();
  }

  IVCString* GetPendingStageManagerId() const override { return m_pendingId; }

  bool HasStageManager(const IVCString* stageManagerId) const override {
    return FindStageManagerById(stageManagerId) != nullptr;
  }

  void PostCleanup() override {
    m_taskQueue->Post([self = VCPtr(this)] {
      self->DropStageManagers([](const auto& stageManager) { return stageManager->IsDisposable(); });
    });
  }

 private:
  IStageManager* Find(const auto& matches) const {
    const auto found = std::ranges::find_if(m_stageManagers, matches);
    return found == m_stageManagers.end() ? nullptr : found->get();
  }

  IStageManager* FindStageManagerById(const IVCString* id) const {
    return Find([&](const auto& candidate) { return candidate->GetId()->Equals(id); });
  }

  IVCString* NextStageManagerId() { return VCString::Format("STAGE_MANAGER_%d", m_nextNumber++); }

  // Null for an HTML extension.
  VCPtr<IStageManager> GetOrCreateStageManager(const IVCString* extensionId) {
    const ExtensionRecord* record = m_appServices->FindExtension(extensionId);
    if (record && record->IsHtml()) return nullptr;
    if (auto* holder = Find([&](const auto& candidate) { return candidate->HasExtension(extensionId); })) return holder;

    VCCheck::Null(record);
    if (auto* shared = Find([&](const auto& candidate) { return candidate->MatchesExtensionFlag(*record); })) {
      VCLog::Info("StageManagerController: Reusing StageManager <%@> for Extension <%@>", shared->GetId(), extensionId);
      return shared;
    }

    const VCPtr context = NotNull(m_context.get());
    const VCPtr created =
        stagemanager::CreateStageManager(context, m_library, NextStageManagerId(), record->debugLoaded);
    m_pendingId = created->GetId();
    VCLog::Info("StageManagerController: Created StageManager <%@> for Extension <%@>", m_pendingId, extensionId);
    m_stageManagers.push_back(created);
    return created;
  }

  static void OnExtensionEvent(const Event* event, void* context) {
    const VCPtr self = static_cast<StageManagerController*>(context);
    const bool isLoaded = std::string_view(event->type) == event::kExtensionLoadedEvent;
    // The record may be gone by now, which must not keep the event from the listeners after this one.
    Guarded("StageManagerController::OnExtensionEvent", [&] {
      const IVCString* extensionId = ExtractExtensionIdFromEventData(event->data);
      const VCPtr stageManager = extensionId ? self->GetOrCreateStageManager(extensionId) : nullptr;
      if (stageManager) stageManager->SetExtensionAttached(extensionId, isLoaded);
    });
    if (!isLoaded) self->PostCleanup();
  }

  // They end only when the list is in order again, because giving a player back calls the host.
  void DropStageManagers(const auto& isDropped) {
    const std::vector previous = m_stageManagers;
    std::erase_if(m_stageManagers, isDropped);
  }

  const VCPtr<PlayerLibrary> m_library;
  VCPtr<IServiceContext> m_context;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IExtensionCallCommandFactory> m_factory;
  VCPtr<IAsyncEventManager> m_taskQueue;
  VCPtr<IEventManager> m_eventManager;
  std::vector<VCPtr<IStageManager>> m_stageManagers;
  VCPtr<IVCString> m_pendingId;
  int m_nextNumber = 0;
};

class DummyStageManagerController final : public IStageManagerController {
 public:
  int LoadExtension(const IVCString*, const IVCString*) override { return kNoStageManager; }
  int UnloadExtension(const IVCString*) override { return kNoStageManager; }
  int InvokeExtension(const IVCString*, const IVCString*, const char**) override { return kNoStageManager; }
  int ExtensionCall(const IVCString*, const char**) override { return kNoStageManager; }
  LoadingQueue TakeLoadingQueue(const IVCString*) override { return {}; }
  IVCString* GetPendingStageManagerId() const override { return VCString::Empty(); }
  bool HasStageManager(const IVCString*) const override { return false; }
  void PostCleanup() override {}
};

}  // namespace

VCPtr<IStageManagerController> CreateStageManagerController() {
  if (const VCPtr library = LoadPlayerLibrary()) return Make<StageManagerController>(library);
  return Make<DummyStageManagerController>();
}

}  // namespace tovi::internal
