#include "foundation/data/literal.h"

#include <mutex>

#include "foundation/base/guard.h"
#include "foundation/base/spin_lock.h"

namespace dovirederuro::impl {
namespace {

namespace VCCheck = base::VCCheck;

// Lives in static storage and never allocates, so that even "Out of memory" can be had.
class VCLiteralCache {
 public:
  VCLiteral* Add(const char* text, int length) {
    const std::string_view wanted(text, length);
    std::size_t slot = std::hash<std::string_view>()(wanted) % kSlots;
    {
      const std::scoped_lock lock(m_lock);
      for (; m_literals[slot]; slot = (slot + 1) % kSlots) {
        if (m_literals[slot]->Text() == wanted) return m_literals[slot];
      }
      if (m_count < kMaxLiterals) {
        return m_literals[slot] = base::VCMemory::InitStatic<VCLiteral>(m_storage[m_count++], text, length);
      }
    }
    base::VCFatal::Abort("dovirederuro::impl::VCLiteralCache::Add", "Literal Cache overrun!");
  }

 private:
  static constexpr std::size_t kSlots = 1024;
  static constexpr int kMaxLiterals = 768;

  base::VCSpinLock m_lock;
  int m_count = 0;
  VCLiteral* m_literals[kSlots] = {};
  alignas(VCLiteral) std::byte m_storage[kMaxLiterals][sizeof(VCLiteral)] = {};
};

constinit VCLiteralCache s_cache;

}  // namespace

data::IVCString* VCLiteral::Get(const char* text, int length) { return s_cache.Add(text, length); }

void VCLiteral::GetChars(wchar_t* units, int start, int count) const {
  VCCheck::Range({start, count}, m_length);
  VCCheck::Length(units, count);
  std::copy_n(reinterpret_cast<const unsigned char*>(m_text) + start, count, units);
}

const char* VCLiteral::CString(const util::IVCEncoding* encoding) const {
  return base::NotNull(encoding)->IsASCIICompatible() ? m_text : IVCString::CString(encoding);
}

int VCLiteral::GetBytes(int start, int count, const util::IVCEncoding* encoding, char replacement, char* buffer,
                        int size, int* written) const {
  if (!base::NotNull(encoding)->IsASCIICompatible()) {
    return IVCString::GetBytes(start, count, encoding, replacement, buffer, size, written);
  }
  VCCheck::Range({start, count}, m_length);
  VCCheck::Length(buffer, size);
  if (buffer) {
    count = std::min(count, size);
    std::copy_n(m_text + start, count, buffer);
  }
  return *written = count;
}

}  // namespace dovirederuro::impl
