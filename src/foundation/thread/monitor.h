#pragma once

namespace dovirederuro::thread {

class IVCMonitor;

// Holds the monitor of any object for a scope. A thread may enter the same monitor again; null holds nothing.
//
//   VCSynchronized lock(this);
//   if (!m_ready) lock.WaitFor(0.5);
//
// The monitor belongs to the address, so a class with several bases must always pass the same pointer type.
class [[nodiscard]] VCSynchronized {
 public:
  explicit VCSynchronized(const void* object) noexcept;
  VCSynchronized(const VCSynchronized&) = delete;
  ~VCSynchronized();

  // Leaves the monitor, however often it was entered, until a NotifyAll (true) or the time-out (false).
  bool WaitFor(double seconds) noexcept;
  // Wakes the threads that are waiting now, and no later ones.
  void NotifyAll() noexcept;

 private:
  IVCMonitor* const m_monitor;
};

}  // namespace dovirederuro::thread
