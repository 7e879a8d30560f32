#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

#include "foundation/base/thread_data.h"
#include "foundation/data/map.h"
#include "foundation/data/string.h"
#include "foundation/system/win32_calls.h"

namespace dovirederuro::thread {

class IVCRunnable : public IVCType {
 public:
  virtual void Run() = 0;
};

namespace impl {

// Makes a runnable of a function object, or of a holder of anything that has Run().
template <class Target>
class Runnable final : public IVCRunnable {
 public:
  explicit Runnable(Target target) : m_target(std::move(target)) {}

  void Run() override {
    if constexpr (std::invocable<Target&>) {
      m_target();
    } else {
      m_target->Run();
    }
  }

 private:
  Target m_target;
};

}  // namespace impl

// For any thread, but for the map of properties, which has no lock.
class IVCThread : public IVCType {
 public:
  // Auto-released.
  virtual data::IVCString* GetName() const = 0;
  virtual void SetName(const data::IVCString* name) = 0;
  virtual bool IsAlive() const = 0;
  // From 0, idle, to 1, time-critical. Anything else throws VCIllegalArgument.
  virtual double GetPriority() const = 0;
  virtual void SetPriority(double priority) = 0;
  // These return at once on the thread itself. JoinFor answers WAIT_OBJECT_0 when it has ended, else WAIT_TIMEOUT.
  virtual void Join() = 0;
  virtual DWORD JoinFor(double seconds) = 0;
  void JoinAgain() { Join(); }
  // Both are lent. The properties are emptied when the run ends.
  virtual IVCRunnable* GetRunnable() const = 0;
  virtual data::IVCMutableMap* GetProperties() = 0;
};

class AbstractThread : public IVCThread, public TLS::Base {
 public:
  data::IVCString* GetName() const override;
  void SetName(const data::IVCString* name) override;
  IVCRunnable* GetRunnable() const override { return m_runnable; }
  data::IVCMutableMap* GetProperties() override;

 protected:
  AbstractThread(IVCRunnable* runnable, const data::IVCString* name);

  // The whole life of the new thread, which owns one reference to this object and has given it up on return.
  void RunOnThisThread();

 private:
  void RunAndReport();
  void Dispose() override { Release(this); }

  VCPtr<data::IVCString> m_name;
  const VCPtr<IVCRunnable> m_runnable;
  VCPtr<data::IVCMutableMap> m_properties;
};

// A thread starts at once and runs in a pool of its own. A foundation or standard exception that leaves the run is
// logged and ends only the thread. It needs no holder: while it runs it keeps itself alive, and this library loaded.
// The runnable is released with the thread object, on whichever thread lets go of that last, so it must not retain
// an object that holds the thread.
//
//   m_worker = Thread::Create([job = m_job] { job->Finish(); });
class Thread final : public AbstractThread {
 public:
  // Auto-released. A stack size of 0 is the default.
  static IVCThread* Create(IVCRunnable* runnable);
  static IVCThread* CreateNamed(IVCRunnable* runnable, const data::IVCString* name, unsigned stackSize = 0);
  template <std::invocable Body>
  static IVCThread* Create(Body body) {
    return Create(Make<impl::Runnable<Body>>(std::move(body)).get());
  }
  template <std::invocable Body>
  static IVCThread* CreateNamed(Body body, const data::IVCString* name) {
    return CreateNamed(Make<impl::Runnable<Body>>(std::move(body)).get(), name);
  }
  static VCPtr<IVCThread> Start(IVCRunnable* runnable, const data::IVCString* name, unsigned stackSize);

  bool IsAlive() const override;
  double GetPriority() const override;
  void SetPriority(double priority) override;
  void Join() override;
  DWORD JoinFor(double seconds) override;

 private:
  using AbstractThread::AbstractThread;

  static unsigned __stdcall Entry(void* argument) noexcept;

  system::OwnedHandle m_handle;
  unsigned m_id = 0;
  HMODULE m_library = nullptr;  // A reference that the running thread owns.
};

}  // namespace dovirederuro::thread
