// How a stage manager's movie learns who it is and what it is to load.
#pragma once

#include "commands/command.h"
#include "commands/stage_manager_controller.h"

namespace tovi::commands {

class CmdGetPendingStageManagerId : public CmdExtensionCall {
 public:
  IVCString* GetStageManagerId() const { return m_stageManagerId; }

 protected:
  VCPtr<IVCString> m_stageManagerId;
};

// Throws VantrellErrorCode_invalidParam before the first stage manager has been created.
class CmdGetPendingStageManagerIdImpl final : public CmdGetPendingStageManagerId {
 public:
  CmdGetPendingStageManagerIdImpl(IServiceContext* context, const IVCString* extensionId);
  int Execute() override;

 private:
  VCPtr<IStageManagerController> m_controller;
};

class CmdCheckLoadingQueue : public CmdExtensionCall {
 public:
  const internal::LoadingQueue& GetResult() const { return m_requests; }

 protected:
  internal::LoadingQueue m_requests;
};

class CmdCheckLoadingQueueImpl final : public CmdCheckLoadingQueue {
 public:
  CmdCheckLoadingQueueImpl(IServiceContext* context, const IVCString* stageManagerId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_stageManagerId;
  VCPtr<IStageManagerController> m_controller;
};

}  // namespace tovi::commands
