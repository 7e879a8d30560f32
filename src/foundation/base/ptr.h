#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "foundation/base/object.h"

namespace dovirederuro {

namespace impl {
// Gives up a reference when the open pool scope ends, or at once on a thread that has none.
void ReleaseAfterScope(const IVCType* object) noexcept;
}  // namespace impl

// Holds one reference to a counted object, or null.
//
// Assigning hands the previous object to the open pool, so a caller that has borrowed it can go on using it. Reset and
// the destructor release at once.
template <class T>
class VCPtr {
 public:
  VCPtr() = default;
  VCPtr(T* object) noexcept : m_object(IVCType::Retain(object)) {}
  VCPtr(const VCPtr& other) noexcept : VCPtr(other.m_object) {}
  VCPtr(VCPtr&& other) noexcept : m_object(other.Detach()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  VCPtr(VCPtr<U> other) noexcept : m_object(other.Detach()) {}
  ~VCPtr() { IVCType::Release(m_object); }

  // Takes over a reference that the caller owns.
  static VCPtr Adopt(T* owned) noexcept {
    VCPtr holder;
    holder.m_object = owned;
    return holder;
  }
  // Holds the Clone of `object`, which later changes to a mutable object do not reach.
  static VCPtr InitClone(const T* object) { return Adopt(object ? object->Clone() : nullptr); }

  VCPtr& Assign(VCPtr other) noexcept {
    if (other.m_object != m_object) impl::ReleaseAfterScope(std::exchange(m_object, other.Detach()));
    return *this;
  }
  VCPtr& AssignClone(const T* object) { return object == m_object ? *this : Assign(InitClone(object)); }
  VCPtr& operator=(VCPtr other) noexcept { return Assign(std::move(other)); }

  void Reset() noexcept { IVCType::Release(Detach()); }
  // Hands the reference to the caller, or to the innermost pool, and is empty afterwards.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(m_object, nullptr); }
  T* AutoRelease() noexcept { return IVCType::AutoRelease(Detach()); }

  T* get() const noexcept { return m_object; }
  T* operator->() const noexcept { return m_object; }
  T& operator*() const noexcept { return *m_object; }
  operator T*() const& noexcept { return m_object; }
  operator T*() && = delete;  // The pointer would dangle.
  explicit operator bool() const& noexcept { return m_object != nullptr; }
  explicit operator bool() && noexcept { return m_object != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return m_object == nullptr; }

 private:
  T* m_object = nullptr;
};

template <class T, class... Args>
VCPtr<T> Make(Args&&... args) {
  return VCPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

// A new object that lives until the innermost pool ends.
template <class T, class... Args>
T* New(Args&&... args) {
  return Make<T>(std::forward<Args>(args)...).AutoRelease();
}

}  // namespace dovirederuro
