#pragma once

#include "foundation/base/allocator.h"
#include "foundation/base/ptr.h"
#include "foundation/data/collection.h"

namespace dovirederuro {
namespace data {

// A null element throws VCNullPtr.
class IVCSet : public IVCCollection {
 public:
  bool Equals(const IVCType* other) const override;
  [[nodiscard]] IVCSet* Clone() const override { return Retain(const_cast<IVCSet*>(this)); }
  void GetObjects(IVCType** objects) const override;
  bool Contains(const IVCType* object) const override { return Member(object) != nullptr; }

  // The stored element that equals `object`, or null.
  virtual IVCType* Member(const IVCType* object) const = 0;
};

// An element is stored as its Clone when it has one. Clone gives an immutable copy.
class IVCMutableSet : public IVCSet {
 public:
  [[nodiscard]] IVCSet* Clone() const override;

  // Add acts only when no equal element is present, Replace only when one is, Set always. Each answers the element
  // that is stored afterwards, or null.
  virtual IVCType* Set(IVCType* object) = 0;
  virtual IVCType* Add(IVCType* object) = 0;
  virtual IVCType* Replace(IVCType* object) = 0;
  virtual bool Remove(const IVCType* object) = 0;
  virtual void RemoveAll() = 0;
};

}  // namespace data

namespace impl {

// Open addressing with linear probing.
class HashSet {
 public:
  explicit HashSet(int capacity);

  int Count() const { return m_count; }
  IVCType* Member(const IVCType* object) const;
  data::IVCIterator* Iterator() const;

  // Stores `object`, in place of an equal element if there is one.
  IVCType* Store(IVCType* object);
  // Keeps a quarter of the slots free of elements, and at least one free of marks too.
  void KeepRoom();
  bool Remove(const IVCType* object);
  void RemoveAll();

 private:
  struct Slot {
    bool IsEmpty() const { return !element && !removed; }

    VCPtr<IVCType> element;
    bool removed = false;
  };
  class Iter;

  // The slot that holds an equal element, else the one where `object` would go; -1 when there is neither.
  int Probe(const IVCType* object) const;

  int m_count = 0;
  int m_marks = 0;
  base::CheckedVector<Slot> m_slots;
};

template <class Interface>
class HashedSet : public Interface {
 public:
  explicit HashedSet(int capacity) : m_elements(capacity) {}

  int Count() const override { return m_elements.Count(); }
  data::IVCIterator* Iterator() const override { return m_elements.Iterator(); }
  IVCType* Member(const IVCType* object) const override { return m_elements.Member(object); }

 protected:
  HashSet m_elements;
};

}  // namespace impl

namespace data {

class Set final : public impl::HashedSet<IVCSet> {
 public:
  explicit Set(const IVCSet& elements);
};

class MutableSet final : public impl::HashedSet<IVCMutableSet> {
 public:
  using HashedSet::HashedSet;

  static IVCMutableSet* New(int capacity = 0);
  static VCPtr<IVCMutableSet> NewRef(int capacity = 0);

  IVCType* Set(IVCType* object) override;
  IVCType* Add(IVCType* object) override;
  IVCType* Replace(IVCType* object) override;
  bool Remove(const IVCType* object) override { return m_elements.Remove(object); }
  void RemoveAll() override { m_elements.RemoveAll(); }
};

}  // namespace data
}  // namespace dovirederuro
