// Announcing and withdrawing jobs. A missing input throws VCNullPtr, and a refusal is an internal error.
#pragma once

#include "commands/command.h"
#include "core/events/jobs.h"

namespace tovi::commands {

class CmdAddJob : public CmdExtensionCall {};

// A job id that is taken throws VCIllegalState. The jobs of each extension are bounded (IJobManager::AddJob); any name
// that is not a registered extension's shares one bound with the others.
class CmdAddJobImpl final : public CmdAddJob {
 public:
  // The last two texts may be null.
  CmdAddJobImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* owner, const IVCString* jobId,
                const IVCString* title, const IVCString* fourthText, const IVCString* fifthText);
  int Execute() override;

 private:
  std::string m_extensionId;
  VCPtr<job::IJob> m_job;
  VCPtr<IJobManager> m_jobManager;
};

class CmdRemoveJob : public CmdExtensionCall {};

class CmdRemoveJobImpl final : public CmdRemoveJob {
 public:
  CmdRemoveJobImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* jobId);
  int Execute() override;

 private:
  VCPtr<IVCString> m_jobId;
  VCPtr<IJobManager> m_jobManager;
};

}  // namespace tovi::commands
