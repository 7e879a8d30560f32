#pragma once

#include <memory>
#include <type_traits>

namespace dovirederuro {

namespace impl {
template <auto Free>
struct FreeWith {
  void operator()(auto* resource) const noexcept { Free(resource); }
};
}  // namespace impl

// The owner of something that `Free` gives back; null is "nothing". T is the pointed-to type or the handle type:
// Owned<X509, X509_free>, Owned<HKEY, RegCloseKey>.
template <class T, auto Free>
using Owned = std::unique_ptr<std::remove_pointer_t<T>, impl::FreeWith<Free>>;

// Lets a C function's out-parameter fill an owner: RegOpenKeyW(root, path, OutPtr(key)). The owner has the value
// after the full expression, not within it.
template <class Owner>
class OutPtr {
 public:
  explicit OutPtr(Owner& owner) : m_owner(owner) {}
  OutPtr(const OutPtr&) = delete;
  ~OutPtr() { m_owner.reset(m_pointer); }

  operator typename Owner::pointer *() { return &m_pointer; }

 private:
  Owner& m_owner;
  typename Owner::pointer m_pointer = nullptr;
};

// Runs an action when the scope ends, however it ends. The action must not throw.
template <class Action>
class [[nodiscard]] Finally {
 public:
  explicit Finally(Action action) : m_action(std::move(action)) {}
  Finally(const Finally&) = delete;
  ~Finally() { m_action(); }

 private:
  Action m_action;
};

}  // namespace dovirederuro
