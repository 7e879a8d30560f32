#include "core/host/waiting_share.h"

#include <mutex>

namespace tovi {

bool WaitingShare::Take(size_t bytes) noexcept {
  const std::scoped_lock lock(m_mutex);
  if (m_count >= m_maxCount || bytes > m_maxBytes - m_bytes) return false;
  ++m_count;
  m_bytes += bytes;
  return true;
}

void WaitingShare::Give(size_t bytes) noexcept {
  const std::scoped_lock lock(m_mutex);
  if (m_count == 0 || bytes > m_bytes) return;
  --m_count;
  m_bytes -= bytes;
}

size_t WaitingShare::Count() const noexcept {
  const std::scoped_lock lock(m_mutex);
  return m_count;
}

size_t WaitingShare::Bytes() const noexcept {
  const std::scoped_lock lock(m_mutex);
  return m_bytes;
}

}  // namespace tovi
