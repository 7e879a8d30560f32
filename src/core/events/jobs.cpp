#include "core/events/jobs.h"

namespace tovi::job {
namespace {

class JobManager final : public IJobManager {
 public:
  void Deactivate(IServiceContext*) override {
    if (!m_jobs->IsEmpty()) VCLog::Warn("The following job are not finished while shutting down");
    for (const IJob* job : Each<IJob>(m_jobs)) VCLog::Warn("Job: %@", job);
    m_jobs->SetCount(0);
  }

  bool AddJob(IJob* job) override {
    VCLog::Debug("Adding job: %@", job);
    if (!job) return false;
    if (HasJob(job->GetId())) VCIllegalState::Throw("A job with the given id (%@) already exists", job->GetId());
    m_jobs->Add(job);
    return true;
  }

  bool RemoveJob(const IVCString* id) override {
    VCLog::Debug("Removing job with id: %@", id);
    const VCPtr<IJob> job = HasJob(id);
    if (job) m_jobs->Remove(job);
    return job != nullptr;
  }

  IVCList* GetJobs() const override { return m_jobs; }

  IJob* HasJob(const IVCString* id) const override {
    for (IJob* job : Each<IJob>(m_jobs)) {
      if (job->GetId()->Equals(id)) return job;
    }
    return nullptr;
  }

 private:
  const VCPtr<IVCMutableList> m_jobs = MutableList::NewRef();
};

VCPtr<IVCString> CopyOf(const IVCString* text) { return VCPtr<IVCString>::InitClone(text); }

}  // namespace

Job::Job(const IVCString* owner, const IVCString* id, const IVCString* title, const IVCString* fourthText,
         const IVCString* fifthText)
    : m_owner(CopyOf(NotNull(owner))),
      m_id(CopyOf(NotNull(id))),
      m_title(CopyOf(NotNull(title))),
      m_fourthText(CopyOf(fourthText)),
      m_fifthText(CopyOf(fifthText)) {}

void Job::Describe(IVCStringAppender& out) const {
  VCFormat::Format(out, "Job %@ from %@: %@", m_id, m_owner, m_title);
}

VCPtr<IJobManager> CreateJobManager() { return Make<JobManager>(); }

}  // namespace tovi::job
