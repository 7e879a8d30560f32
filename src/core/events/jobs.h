// Long-running work that extensions announce for the host to list.
#pragma once

#include <string_view>

#include "core/service/service.h"

namespace tovi::job {

class IJob : public IVCType {
 public:
  virtual IVCString* GetOwner() const = 0;
  virtual IVCString* GetId() const = 0;
  virtual IVCString* GetTitle() const = 0;
  // These two may be null.
  virtual IVCString* GetFourthText() const = 0;
  virtual IVCString* GetFifthText() const = 0;
  // What its texts hold, two bytes for each character.
  size_t Bytes() const;
};

class Job final : public IJob {
 public:
  // Copies the texts. A null owner, id or title throws VCNullPtr.
  Job(const IVCString* owner, const IVCString* id, const IVCString* title, const IVCString* fourthText,
      const IVCString* fifthText);

  void Describe(IVCStringAppender& out) const override;

  IVCString* GetOwner() const override { return m_owner; }
  IVCString* GetId() const override { return m_id; }
  IVCString* GetTitle() const override { return m_title; }
  IVCString* GetFourthText() const override { return m_fourthText; }
  IVCString* GetFifthText() const override { return m_fifthText; }

 private:
  const VCPtr<IVCString> m_owner;
  const VCPtr<IVCString> m_id;
  const VCPtr<IVCString> m_title;
  const VCPtr<IVCString> m_fourthText;
  const VCPtr<IVCString> m_fifthText;
};

// A job stays until it is removed, also when the extension that added it is unloaded; those left at deactivation are
// logged. [UI thread]
class IJobManager : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdJobManager;

  // False for null, and when the extension `extensionId` already holds as many jobs, or as many bytes of their texts,
  // as request_limits.h allows; that refusal is logged once for each run. An id that is taken throws VCIllegalState.
  virtual bool AddJob(std::string_view extensionId, IJob* job) = 0;
  // False when there is no such job.
  virtual bool RemoveJob(const IVCString* id) = 0;
  // The live list of IJob, in the order of adding.
  virtual IVCList* GetJobs() const = 0;
  // The job with that id, or null.
  virtual IJob* HasJob(const IVCString* id) const = 0;
};

VCPtr<IJobManager> CreateJobManager();

}  // namespace tovi::job

namespace tovi {
using job::IJobManager;
}
