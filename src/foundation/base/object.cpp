#include "foundation/base/object.h"

#include <cstdlib>

#include "foundation/base/guard.h"
#include "foundation/data/builder.h"
#include "foundation/data/bytes.h"

namespace dovirederuro {
namespace base {

void* VCMemory::operator new(std::size_t size) {
  void* storage = std::malloc(size);
  if (!storage) VCOutOfMemory::Throw();
  return storage;
}

void VCMemory::operator delete(void* storage) noexcept { std::free(storage); }

void* VCMemory::AllocZeroed(std::size_t size, std::size_t extra) {
  if (extra > SIZE_MAX - size) VCOutOfMemory::Throw();
  return CallocChecked(size + extra);
}

void* VCMemory::CallocChecked(std::size_t count) {
  void* block = std::calloc(count, 1);
  if (!block && count != 0) VCOutOfMemory::Throw();
  return block;
}

void* VCMemory::AllocAutoReleased(std::size_t count, IVCAllocator* allocator) {
  return const_cast<char*>(data::DataWrapper::Allocate(count, allocator).AutoRelease()->Bytes());
}

}  // namespace base

bool IVCType::Equals(const IVCType* other) const { return other == this; }

uint32_t IVCType::Hash() const { return reinterpret_cast<uintptr_t>(this); }

void IVCType::Describe(data::IVCStringAppender& out) const { util::VCFormat::Format(out, "<%& %#p>", this, this); }

data::IVCString* IVCType::Description() const {
  impl::UTF16BuilderT<255> text;
  Describe(text);
  return text.TakeString().AutoRelease();
}

void IVCType::Release(const IVCType* object) noexcept {
  if (!object || object->IsStatic() || object->m_count.fetch_sub(1, std::memory_order_acq_rel) > 1) return;
  base::VCFatal::Guard("dovirederuro::IVCType::Release", [&] { delete object; });
}

int IVCType::RetainCount(const IVCType* object) noexcept {
  constexpr int kCountOfStaticObjects = 666;
  if (!object) return 0;
  return object->IsStatic() ? kCountOfStaticObjects : object->m_count.load();
}

}  // namespace dovirederuro
