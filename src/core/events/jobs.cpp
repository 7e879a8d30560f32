#include "core/events/jobs.h"

#include <map>
#include <memory>
#include <string>

#include "core/host/refusal_log.h"
#include "core/host/request_limits.h"
#include "core/host/waiting_share.h"

namespace tovi::job {
namespace {

// The jobs that one extension holds.
struct ExtensionShare {
  WaitingShare jobs{limits::kJobsPerExtension, limits::kJobBytesPerExtension};
  RefusalLog refusals;
};

class JobManager final : public IJobManager {
 public:
  void Deactivate(IServiceContext*) override {
    if (!m_jobs->IsEmpty()) VCLog::Warn("The following job are not finished while shutting down");
    for (const IJob* job : Each<IJob>(m_jobs)) VCLog::Warn("Job: %@", job);
    m_jobs->SetCount(0);
    m_holders.clear();
    m_shares.clear();
  }

  bool AddJob(std::string_view extensionId, IJob* job) override {
    VCLog::Debug("Adding job: %@", job);
    if (!job) return false;
    if (HasJob(job->GetId())) VCIllegalState::Throw("A job with the given id (%@) already exists", job->GetId());
    ExtensionShare& share = ShareOf(extensionId);
    if (!share.jobs.Take(job->Bytes())) {
      share.refusals.Refuse("Refused a job of %d bytes from %s, which holds %d jobs of %d bytes", job->Bytes(),
                            std::string(extensionId).c_str(), share.jobs.Count(), share.jobs.Bytes());
      return false;
    }
    share.refusals.EndRun();
    m_jobs->Add(job);
    m_holders.emplace(job, &share);
    return true;
  }

  bool RemoveJob(const IVCString* id) override {
    VCLog::Debug("Removing job with id: %@", id);
    const VCPtr<IJob> job = HasJob(id);
    if (job) {
      m_jobs->Remove(job);
      if (const auto holder = m_holders.find(job.get()); holder != m_holders.end()) {
        holder->second->jobs.Give(job->Bytes());
        m_holders.erase(holder);
      }
    }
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
  // Kept for the manager's life, one for each extension that has added a job.
  ExtensionShare& ShareOf(std::string_view extensionId) {
    auto found = m_shares.find(extensionId);
    if (found == m_shares.end()) found = m_shares.emplace(extensionId, std::make_unique<ExtensionShare>()).first;
    return *found->second;
  }

  const VCPtr<IVCMutableList> m_jobs = MutableList::NewRef();
  // The share of the extension that added each job of the list.
  std::map<const IJob*, ExtensionShare*> m_holders;
  std::map<std::string, std::unique_ptr<ExtensionShare>, std::less<>> m_shares;
};

VCPtr<IVCString> CopyOf(const IVCString* text) { return VCPtr<IVCString>::InitClone(text); }

}  // namespace

size_t IJob::Bytes() const {
  size_t characters = 0;
  for (const IVCString* text : {GetOwner(), GetId(), GetTitle(), GetFourthText(), GetFifthText()})
    characters += text ? text->Length() : 0;
  return 2 * characters;
}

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
