/*
 * Compares, hashes, prints and copies blocks of bytes through the virtual Bytes and Length, so
 * that the kinds of storage share this code. A copied block lies right behind its object or, when
 * large, in an allocator's memory that a wrapper gives back. A mutable block may move whenever its
 * length changes.
 */
#include "foundation/data/bytes.h"

#include <algorithm>
#include <bit>

#include "foundation/base/cast.h"

namespace dovirederuro::data {

namespace VCCheck = base::VCCheck;

bool IVCData::Equals(const IVCType* other) const {
  const auto* data = As<IVCData>(other);
  return data && data->View() == View();
}

// The ELF hash of the first 16 bytes.
uint32_t IVCData::Hash() const {
  uint32_t hash = 0;
  for (const uint8_t byte : View().substr(0, 16)) {
    // Each byte shifts the hash by four bits: 0x61 and 0x62 give 0x610 + 0x62 = 0x672. The top
    // four bits are then folded into bits 4 to 7 and cleared, so the result stays below 2^28.
    hash = (hash << 4) + byte;
    const uint32_t top = hash & 0xF0000000;
    hash = (hash ^ (top >> 24)) & ~top;
  }
  return hash;
}

void IVCData::Describe(IVCStringAppender& out) const {
  constexpr int kHead = 16, kTail = 8;
  const auto appendHex = [&](std::string_view bytes) {
    for (const uint8_t byte : bytes) util::VCFormat::Format(out, "%02x", byte);
  };

  IVCType::Describe(out);
  util::VCFormat::Format(out, " { length = %u, bytes = 0x", Length());
  // A block of 23 bytes is printed whole; one of 40 shows bytes 0 to 15 and 32 to 39.
  if (Length() < kHead + kTail) {
    appendHex(View());
  } else {
    appendHex(View().substr(0, kHead));
    out.AppendCString(" ... ");
    appendHex(View().substr(Length() - kTail));
  }
  out.AppendCString("}");
}

void IVCData::GetBytesRange(void* destination, int start, int count) const {
  VCCheck::Range({start, count}, Length());
  VCCheck::Length(destination, count);
  std::copy_n(Bytes() + start, count, static_cast<char*>(destination));
}

IVCData* IVCMutableData::Clone() const { return Data::CreateRef(Bytes(), Length()).Detach(); }

VCPtr<IVCData> Data::CreateRef(const void* bytes, int length) {
  constexpr int kLarge = 128 * 1024;
  VCCheck::Length(bytes, length);
  // 131071 bytes still go behind the object; 131072 go to a wrapper.
  VCPtr<IVCData> data = length >= kLarge
                            ? DataWrapper::Allocate(length, base::WinVMAlloc::Instance())
                            : VCPtr<IVCData>::Adopt(PlacementNew<Data>(AllocZeroed(sizeof(Data), length), length));
  std::copy_n(static_cast<const char*>(bytes), length, const_cast<char*>(data->Bytes()));
  return data;
}

IVCData* DataWrapper::New(void* bytes, int length, base::IVCAllocator* allocator) {
  return CreateRef(bytes, length, allocator).AutoRelease();
}

VCPtr<IVCData> DataWrapper::CreateRef(void* bytes, int length, base::IVCAllocator* allocator) {
  VCCheck::Null(allocator);
  VCCheck::Length(bytes, length);
  return VCPtr<IVCData>::Adopt(new DataWrapper(bytes, length, allocator));
}

VCPtr<IVCData> DataWrapper::Allocate(int length, base::IVCAllocator* allocator) {
  VCCheck::Size(length);
  // The owner comes first, so that no failure can strand the block.
  auto data = VCPtr<DataWrapper>::Adopt(new DataWrapper(nullptr, length, base::NotNull(allocator)));
  data->m_bytes = allocator->Allocate(length);
  return data;
}

IVCMutableData* MutableData::New(int length) {
  auto data = Make<MutableData>();
  data->SetLength(length);
  return data.AutoRelease();
}

void MutableData::SetLength(int length) {
  VCCheck::Size(length);
  const std::size_t size = length;
  // Length 100 gets capacity 128; going down to 64 keeps that block, while 63 reallocates to 64.
  if (size > m_capacity || size < m_capacity / 2) {
    const std::size_t capacity = size == 0 ? 0 : std::bit_ceil(std::max<std::size_t>(size, 16));
    m_bytes = static_cast<char*>(base::Malloc::Instance()->Reallocate(m_bytes, capacity));
    m_capacity = capacity;
  }
  // A shrink that keeps the block leaves old bytes in it, so going from 10 to 8 and back to 10
  // must clear bytes 8 and 9. m_length has to hold the old length until this is done.
  if (length > m_length) std::fill(m_bytes + m_length, m_bytes + length, 0);
  m_length = length;
}

}  // namespace dovirederuro::data
