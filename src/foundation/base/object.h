// The root of all reference-counted objects.
//
// Ownership: a factory (New, ValueOf, From..., Format) returns an auto-released object, which lives until the calling
// thread's innermost pool ends. A factory whose name ends in Ref returns a VCPtr, and Clone an owned reference.
// Accessors and iterators lend what they return. Any thread may retain and release any object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace dovirederuro {

class IVCType;

namespace data {
class IVCString;
class IVCStringAppender;
}  // namespace data

// Root of the support objects that are not counted.
class IVCBase {
 public:
  virtual ~IVCBase() noexcept(false) = default;
};

namespace base {

class IVCAllocator;

// Storage and reference count. Every allocation that fails throws VCOutOfMemory.
class VCMemory {
 public:
  VCMemory(const VCMemory&) = delete;
  VCMemory& operator=(const VCMemory&) = delete;

  static void* operator new(std::size_t size);
  static void operator delete(void* storage) noexcept;

  // Zero-filled storage for an object that keeps `extra` bytes after its fields. Construct with PlacementNew.
  static void* AllocZeroed(std::size_t size, std::size_t extra);
  static void* CallocChecked(std::size_t count);
  // A zero-filled block that goes back to `allocator` when the innermost pool ends.
  static void* AllocAutoReleased(std::size_t count, IVCAllocator* allocator);

  // An object with a count of 1 in `storage`, which comes from the C heap. The constructor must not throw.
  template <class T, class... Args>
  static T* PlacementNew(void* storage, Args&&... args) {
    return ::new (storage) T(std::forward<Args>(args)...);
  }

  // An object in static storage, which is never counted and never destroyed.
  template <class T, class... Args>
  static T* InitStatic(void* storage, Args&&... args) {
    T* object = PlacementNew<T>(storage, std::forward<Args>(args)...);
    object->VCMemory::m_count = kStaticMark;
    return object;
  }

 protected:
  VCMemory() = default;
  // Not noexcept, so that Release can report a throwing destructor before the process ends.
  virtual ~VCMemory() noexcept(false) = default;

 private:
  friend class dovirederuro::IVCType;
  static constexpr int32_t kStaticMark = INT32_MIN;

  bool IsStatic() const { return m_count.load(std::memory_order_relaxed) < 0; }

  mutable std::atomic<int32_t> m_count = 1;
};

// The home of a static object: `static Static<Nil> s_instance; return s_instance.get();`
template <class T>
class Static {
 public:
  template <class... Args>
  explicit Static(Args&&... args) : m_object(VCMemory::InitStatic<T>(m_storage, std::forward<Args>(args)...)) {}
  Static(const Static&) = delete;

  T* get() const { return m_object; }

 private:
  alignas(T) std::byte m_storage[sizeof(T)];
  T* const m_object;
};

}  // namespace base

class IVCType : public base::VCMemory {
 public:
  // By default an object equals only itself, hashes to its address and describes itself by class name and address.
  virtual bool Equals(const IVCType* other) const;
  virtual uint32_t Hash() const;
  // A hash of all that Equals compares, which maps use to pass over the keys of a chain that Hash cannot tell apart.
  // Equal objects have equal full hashes. By default it is Hash.
  virtual uint32_t FullHash() const { return Hash(); }
  virtual void Describe(data::IVCStringAppender& out) const;

  // What Describe writes, auto-released.
  data::IVCString* Description() const;

  // These four accept null and static objects. VCPtr is the usual way to call them.
  template <class T>
  static T* Retain(T* object) noexcept {
    const VCMemory* memory = object;
    if (memory && !memory->IsStatic()) memory->m_count.fetch_add(1, std::memory_order_relaxed);
    return object;
  }
  static void Release(const IVCType* object) noexcept;
  // Hands one reference to the thread's innermost pool. Without a pool the object is logged and leaks.
  template <class T>
  static T* AutoRelease(T* object) noexcept {
    AddToPool(object);
    return object;
  }
  // 0 for null, 666 for a static object.
  static int RetainCount(const IVCType* object) noexcept;

 private:
  static void AddToPool(const IVCType* object) noexcept;
};

namespace util {

class IVCCloning : public IVCType {
 public:
  // An owned reference to an immutable equal: the object itself, unless it is mutable.
  [[nodiscard]] virtual IVCCloning* Clone() const { return Retain(const_cast<IVCCloning*>(this)); }
};

}  // namespace util
}  // namespace dovirederuro
