#include "commands/job_commands.h"

namespace tovi::commands {

CmdAddJobImpl::CmdAddJobImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* owner,
                             const IVCString* jobId, const IVCString* title, const IVCString* fourthText,
                             const IVCString* fifthText) {
  VCCheck::Null(context);
  VCCheck::Null(extensionId);
  if (context->Get<IAppServices>()->FindExtension(extensionId)) m_extensionId = extensionId->ToUTF8();
  m_job = Make<job::Job>(owner, jobId, title, fourthText, fifthText);
  m_jobManager = context->Get<IJobManager>();
}

int CmdAddJobImpl::Execute() {
  return m_jobManager->AddJob(m_extensionId, m_job) ? VantrellErrorCode_success : VantrellErrorCode_internalError;
}

CmdRemoveJobImpl::CmdRemoveJobImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* jobId) {
  VCCheck::Null(context);
  VCCheck::Null(extensionId);
  m_jobId = CopyText(NotNull(jobId));
  m_jobManager = context->Get<IJobManager>();
}

int CmdRemoveJobImpl::Execute() {
  return m_jobManager->RemoveJob(m_jobId) ? VantrellErrorCode_success : VantrellErrorCode_internalError;
}

}  // namespace tovi::commands
