#include "commands/stage_manager_commands.h"

namespace tovi::commands {

CmdGetPendingStageManagerIdImpl::CmdGetPendingStageManagerIdImpl(IServiceContext* context,
                                                                 const IVCString* extensionId) {
  RequireContext(context);
  RequireText(extensionId, "extensionId not set");
  m_controller = context->Get<IStageManagerController>();
}

int CmdGetPendingStageManagerIdImpl::Execute() {
  m_stageManagerId =
      RequireText(m_controller->GetPendingStageManagerId(), "GetPendingStageManagerId: No Pending StageManager");
  return VantrellErrorCode_success;
}

CmdCheckLoadingQueueImpl::CmdCheckLoadingQueueImpl(IServiceContext* context, const IVCString* stageManagerId) {
  RequireContext(context, "CmdCheckLoadingQueue: Context not set");
  m_stageManagerId = CopyText(Require(stageManagerId, "CmdCheckLoadingQueue: StageManagerId not set"));
  m_controller = context->Get<IStageManagerController>();
}

int CmdCheckLoadingQueueImpl::Execute() {
  m_requests = m_controller->TakeLoadingQueue(m_stageManagerId);
  return VantrellErrorCode_success;
}

}  // namespace tovi::commands
