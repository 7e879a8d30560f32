#include "foundation/thread/thread.h"

#include <process.h>

#include <atomic>
#include <cmath>

#include "foundation/base/pool.h"
#include "foundation/thread/monitor.h"
#include "foundation/util/log.h"

namespace dovirederuro::thread {

using namespace base;
using namespace data;
using namespace system;
using namespace util;

namespace {

constexpr int kPriorities[] = {
    THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL,  THREAD_PRIORITY_NORMAL,
    THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL, THREAD_PRIORITY_TIME_CRITICAL,
};

}  // namespace

AbstractThread::AbstractThread(IVCRunnable* runnable, const IVCString* name)
    : m_name(VCPtr<IVCString>::InitClone(NotNull(name))), m_runnable(NotNull(runnable)) {}

IVCString* AbstractThread::GetName() const {
  VCSynchronized lock(this);
  return VCPtr(m_name).AutoRelease();
}

void AbstractThread::SetName(const IVCString* name) {
  VCSynchronized lock(this);
  m_name.AssignClone(NotNull(name));
}

IVCMutableMap* AbstractThread::GetProperties() {
  VCSynchronized lock(this);
  if (!m_properties) m_properties = MutableMap::NewRef();
  return m_properties;
}

void AbstractThread::RunOnThisThread() {
  VCThreadData::Get().m_thread = this;
  {
    PoolScope pool;
    RunAndReport();
    VCSynchronized lock(this);
    if (m_properties) m_properties->RemoveAll();
  }
  VCThreadData::Teardown();
}

void AbstractThread::RunAndReport() {
  try {
    m_runnable->Run();
  } catch (const IVCException& exception) {
    VCLog::Error("IVCException in thread \"%@\"", GetName());
    exception.Log(LogLevel::kError);
  } catch (const std::exception& exception) {
    VCLog::Error("std::exception in thread \"%@\": %s", GetName(), exception.what());
  } catch (...) {
    VCLog::Fatal("Unknown uncaught exception in thread \"%@\"", GetName());
    throw;
  }
}

IVCThread* Thread::Create(IVCRunnable* runnable) {
  static std::atomic<int> s_count;
  VCCheck::Null(runnable);
  return CreateNamed(runnable, VCString::Format("VCThread-%d", ++s_count));
}

IVCThread* Thread::CreateNamed(IVCRunnable* runnable, const IVCString* name, unsigned stackSize) {
  return Start(runnable, name, stackSize).AutoRelease();
}

VCPtr<IVCThread> Thread::Start(IVCRunnable* runnable, const IVCString* name, unsigned stackSize) {
  auto thread = VCPtr<Thread>::Adopt(new Thread(runnable, name));
  OwnedModule library = VCWin32::RetainThisLibrary();
  // Suspended, so that the thread finds its handle and id in place.
  const uintptr_t handle = _beginthreadex(nullptr, stackSize, Entry, thread.get(), CREATE_SUSPENDED, &thread->m_id);
  if (!handle) VCSysError::ThrowErrnoCall("_beginthreadex");
  thread->m_handle.reset(reinterpret_cast<HANDLE>(handle));
  thread->m_library = library.release();
  Retain(thread.get());
  ResumeThread(thread->m_handle.get());
  return thread;
}

unsigned __stdcall Thread::Entry(void* argument) noexcept {
  auto* thread = static_cast<Thread*>(argument);
  const HMODULE library = thread->m_library;
  thread->RunOnThisThread();
  // If the host has let go of the library meanwhile, this unloads it, and there is no code left to return to.
  FreeLibraryAndExitThread(library, 0);
}

bool Thread::IsAlive() const { return VCWin32::WaitForSingleObject(m_handle.get(), 0) == WAIT_TIMEOUT; }

double Thread::GetPriority() const {
  const int priority = GetThreadPriority(m_handle.get());
  VCWin32::Check(priority != THREAD_PRIORITY_ERROR_RETURN, "GetThreadPriority");
  return double(priority - THREAD_PRIORITY_IDLE) / (THREAD_PRIORITY_TIME_CRITICAL - THREAD_PRIORITY_IDLE);
}

void Thread::SetPriority(double priority) {
  if (!(priority >= 0 && priority <= 1)) VCIllegalArgument::Throw("Bad priority: %f", priority);
  const auto index = std::lround(priority * (std::size(kPriorities) - 1));
  VCWin32::Check(SetThreadPriority(m_handle.get(), kPriorities[index]), "SetThreadPriority");
}

void Thread::Join() { JoinFor(INFINITY); }

DWORD Thread::JoinFor(double seconds) {
  const DWORD milliseconds = GetCurrentThreadId() == m_id ? 0 : VCWin32::SecondsToMillis(seconds);
  return VCWin32::WaitForSingleObject(m_handle.get(), milliseconds);
}

}  // namespace dovirederuro::thread
