#include "foundation/thread/monitor.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

#include "foundation/base/guard.h"
#include "foundation/base/spin_lock.h"
#include "foundation/system/win32_calls.h"

namespace dovirederuro::thread {

using base::VCFatal::Guard;

// The monitor of one object for as long as any scope uses it; after that, of the next object that needs one.
class IVCMonitor {
 public:
  IVCMonitor() { InitializeCriticalSection(&m_section); }
  IVCMonitor(const IVCMonitor&) = delete;
  ~IVCMonitor() { DeleteCriticalSection(&m_section); }

  static IVCMonitor* Enter(const void* object);
  void Leave();
  bool Wait(DWORD milliseconds);
  void NotifyAll();

 private:
  friend class VCMonitorTable;

  // Under the lock of the table.
  IVCMonitor* m_next = nullptr;
  const void* m_object = nullptr;  // Null while the record is free.
  int m_users = 0;

  // Under m_section, which is held once however often its owner has entered.
  CRITICAL_SECTION m_section;
  CONDITION_VARIABLE m_condition = CONDITION_VARIABLE_INIT;
  int m_entries = 0;
  uint32_t m_notifications = 0;
};

// Objects carry no lock: the few monitors in use at one time are records of this list.
class VCMonitorTable {
 public:
  static IVCMonitor* Acquire(const void* object) {
    const std::lock_guard lock(s_lock);
    if (!s_first) Preallocate();
    IVCMonitor* chosen = nullptr;
    for (IVCMonitor* record = s_first; record; record = record->m_next) {
      if (record->m_object == object) {
        chosen = record;
        break;
      }
      if (!chosen && !record->m_object) chosen = record;
    }
    if (!chosen) chosen = Push();
    chosen->m_object = object;
    ++chosen->m_users;
    return chosen;
  }

  static void Release(IVCMonitor* record) {
    const std::lock_guard lock(s_lock);
    if (--record->m_users == 0) record->m_object = nullptr;
  }

  static void FreeUnused() {
    // When the process exits, the thread that holds the lock may be gone.
    const std::unique_lock lock(s_lock, std::try_to_lock);
    if (!lock) return;
    for (IVCMonitor** link = &s_first; *link;) {
      if ((*link)->m_object) {
        link = &(*link)->m_next;
      } else {
        delete std::exchange(*link, (*link)->m_next);
      }
    }
  }

 private:
  static constexpr int kFirstRecords = 5;

  static void Preallocate() {
    for (int i = 0; i < kFirstRecords; ++i) Push();
  }

  static IVCMonitor* Push() {
    auto* record = new IVCMonitor;
    record->m_next = std::exchange(s_first, record);
    return record;
  }

  static constinit inline base::VCSpinLock s_lock;
  static constinit inline IVCMonitor* s_first = nullptr;
};

namespace {
const Finally g_freeUnusedAtExit(&VCMonitorTable::FreeUnused);
}

IVCMonitor* IVCMonitor::Enter(const void* object) {
  IVCMonitor* monitor = VCMonitorTable::Acquire(object);
  EnterCriticalSection(&monitor->m_section);
  if (++monitor->m_entries > 1) LeaveCriticalSection(&monitor->m_section);
  return monitor;
}

void IVCMonitor::Leave() {
  if (--m_entries == 0) LeaveCriticalSection(&m_section);
  VCMonitorTable::Release(this);
}

// A wait is over when the count of notifications has moved on. Unlike a signalled event, that is nothing which a
// waiter that has timed out could leave behind for the next one.
bool IVCMonitor::Wait(DWORD milliseconds) {
  const uint32_t seen = m_notifications;
  const int entries = std::exchange(m_entries, 0);
  const ULONGLONG start = GetTickCount64();
  for (DWORD left = milliseconds; m_notifications == seen;) {
    if (!SleepConditionVariableCS(&m_condition, &m_section, left)) {
      system::VCWin32::Check(GetLastError() == ERROR_TIMEOUT, "SleepConditionVariableCS");
      break;
    }
    if (milliseconds != INFINITE) left = milliseconds - std::min<ULONGLONG>(GetTickCount64() - start, milliseconds);
  }
  m_entries = entries;
  return m_notifications != seen;
}

void IVCMonitor::NotifyAll() {
  ++m_notifications;
  WakeAllConditionVariable(&m_condition);
}

VCSynchronized::VCSynchronized(const void* object) noexcept
    : m_monitor(Guard("dovirederuro::thread::IVCMonitor::Enter",
                      [&] { return object ? IVCMonitor::Enter(object) : nullptr; })) {}

VCSynchronized::~VCSynchronized() {
  if (m_monitor) m_monitor->Leave();
}

bool VCSynchronized::WaitFor(double seconds) noexcept {
  return Guard("dovirederuro::thread::VCSynchronized::WaitFor",
               [&] { return m_monitor && m_monitor->Wait(system::VCWin32::SecondsToMillis(seconds)); });
}

void VCSynchronized::NotifyAll() noexcept {
  if (m_monitor) m_monitor->NotifyAll();
}

}  // namespace dovirederuro::thread
