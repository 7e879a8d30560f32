// The road to the UI thread:  context->Get<IAsyncEventManager>()->Post([self = VCPtr(this)] { self->Refresh(); });
#pragma once

#include <utility>

#include "core/service/service.h"

namespace tovi::internal {

class ITask : public IVCType {
 public:
  // On the UI thread, in a pool of its own. What it throws is logged.
  virtual void Run() = 0;
};

template <class Function>
class FunctionTask final : public ITask {
 public:
  explicit FunctionTask(Function function) : m_function(std::move(function)) {}
  void Run() override { m_function(); }

 private:
  Function m_function;
};

class IAsyncEventManager : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdAsyncEventManager;

  // Has the host's message loop run the task, after those posted before it. False while the service is not active or
  // the thread's queue is full. A task that is refused, or still waiting at deactivation, is released without running.
  // [any thread]
  virtual bool PostTask(VCPtr<ITask> task) = 0;

  template <class Function>
  bool Post(Function function) {
    return PostTask(Make<FunctionTask<Function>>(std::move(function)));
  }
};

// Tasks run on the thread that activates it.
VCPtr<IAsyncEventManager> CreateAsyncEventManager();

}  // namespace tovi::internal

namespace tovi {
using internal::IAsyncEventManager;
using internal::ITask;
}  // namespace tovi
