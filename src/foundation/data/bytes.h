// Blocks of bytes.
#pragma once

#include <string_view>

#include "foundation/base/allocator.h"
#include "foundation/base/ptr.h"

namespace dovirederuro::data {

class IVCData : public util::IVCCloning {
 public:
  bool Equals(const IVCType* other) const override;
  uint32_t Hash() const override;
  void Describe(IVCStringAppender& out) const override;
  [[nodiscard]] IVCData* Clone() const override { return Retain(const_cast<IVCData*>(this)); }

  virtual const char* Bytes() const = 0;
  virtual int Length() const = 0;

  std::string_view View() const { return {Bytes(), static_cast<std::size_t>(Length())}; }
  void GetBytes(void* destination) const { GetBytesRange(destination, 0, Length()); }
  void GetBytesRange(void* destination, int start, int count) const;
};

// For one thread at a time. Clone gives an immutable copy.
class IVCMutableData : public IVCData {
 public:
  [[nodiscard]] IVCData* Clone() const override;

  // Valid until the next SetLength.
  virtual char* MutableBytes() = 0;
  // New bytes are zero.
  virtual void SetLength(int length) = 0;
};

// Immutable; its bytes follow it in the same allocation.
class Data final : public IVCData {
 public:
  // A copy of the bytes. A large one goes to pages of its own, as a DataWrapper.
  static VCPtr<IVCData> CreateRef(const void* bytes, int length);

  const char* Bytes() const override { return reinterpret_cast<const char*>(this + 1); }
  int Length() const override { return m_length; }

 private:
  friend class base::VCMemory;
  explicit Data(int length) : m_length(length) {}

  const int m_length;
};

// Takes over a block of `allocator` and gives it back when it is destroyed.
class DataWrapper final : public IVCData {
 public:
  static IVCData* New(void* bytes, int length, base::IVCAllocator* allocator);
  static VCPtr<IVCData> CreateRef(void* bytes, int length, base::IVCAllocator* allocator);
  // Around a new, zero-filled block.
  static VCPtr<IVCData> Allocate(int length, base::IVCAllocator* allocator);

  const char* Bytes() const override { return static_cast<const char*>(m_bytes); }
  int Length() const override { return m_length; }

 private:
  DataWrapper(void* bytes, int length, base::IVCAllocator* allocator)
      : m_allocator(allocator), m_length(length), m_bytes(bytes) {}
  ~DataWrapper() override { m_allocator->Free(m_bytes); }

  const VCPtr<base::IVCAllocator> m_allocator;
  const int m_length;
  void* m_bytes;
};

class MutableData final : public IVCMutableData {
 public:
  // `length` zero bytes.
  static IVCMutableData* New(int length);

  const char* Bytes() const override { return m_bytes; }
  int Length() const override { return m_length; }
  char* MutableBytes() override { return m_bytes; }
  void SetLength(int length) override;

 private:
  ~MutableData() override { base::Malloc::Instance()->Free(m_bytes); }

  int m_length = 0;
  std::size_t m_capacity = 0;
  char* m_bytes = nullptr;
};

}  // namespace dovirederuro::data
