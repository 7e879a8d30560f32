#pragma once

#include <initializer_list>

#include "foundation/base/allocator.h"
#include "foundation/base/ptr.h"
#include "foundation/data/collection.h"

namespace dovirederuro {
namespace data {

// A list never holds null: storing it throws VCNullPtr. An index or range outside the list throws VCOutOfRange.
class IVCList : public IVCCollection {
 public:
  bool Equals(const IVCType* other) const override;
  [[nodiscard]] IVCList* Clone() const override { return Retain(const_cast<IVCList*>(this)); }
  IVCIterator* Iterator() const override;
  void GetObjects(IVCType** objects) const override { GetObjectsRange(objects, 0, Count()); }
  bool Contains(const IVCType* object) const override { return IndexOf(object, 0, Count()) >= 0; }

  virtual IVCType* ObjectAt(int index) const = 0;

  void GetObjectsRange(IVCType** objects, int start, int count) const;
  // -1 when nothing in the range equals `object`.
  int IndexOf(const IVCType* object, int start, int count) const;
  IVCIterator* ReverseIterator() const;
};

// Clone gives an immutable copy. The operations answer the list itself.
class IVCMutableList : public IVCList {
 public:
  [[nodiscard]] IVCList* Clone() const override;

  virtual IVCMutableList* AddObjects(int count, IVCType* const* objects) = 0;
  virtual IVCMutableList* Insert(int index, IVCType* object) = 0;
  virtual IVCMutableList* Replace(int index, IVCType* object) = 0;
  virtual IVCMutableList* RemoveRange(int start, int count) = 0;

  IVCMutableList* Add(IVCType* object) { return AddObjects(1, &object); }
  IVCMutableList* AddAll(const IVCCollection* collection);
  // These remove every equal element.
  IVCMutableList* Remove(const IVCType* object) { return RemoveInRange(object, 0, Count()); }
  IVCMutableList* RemoveInRange(const IVCType* object, int start, int count);
  IVCMutableList* RemoveAll(const IVCCollection* collection);
  // Cuts the list off, or fills it up with Nil.
  IVCMutableList* SetCount(int count);
  IVCMutableIterator* MutableIterator();
};

}  // namespace data

namespace impl {

template <class Interface>
class ArrayList : public Interface {
 public:
  int Count() const override { return m_objects.size(); }
  IVCType* ObjectAt(int index) const override;

 protected:
  void Store(int index, int count, IVCType* const* objects);

  base::CheckedVector<VCPtr<IVCType>> m_objects;
};

extern template class ArrayList<data::IVCList>;
extern template class ArrayList<data::IVCMutableList>;

}  // namespace impl

namespace data {

class List final : public impl::ArrayList<IVCList> {
 public:
  static IVCList* Of(std::initializer_list<IVCType*> objects) {
    return NewWithObjects(objects.size(), objects.begin());
  }
  static IVCList* NewWithObjects(int count, IVCType* const* objects);
  static IVCList* NewWithCollection(const IVCCollection* collection);
  static VCPtr<IVCList> NewWithCollectionRef(const IVCCollection* collection);
};

class MutableList final : public impl::ArrayList<IVCMutableList> {
 public:
  static IVCMutableList* New(int capacity = 0);
  static VCPtr<IVCMutableList> NewRef(int capacity = 0);

  IVCMutableList* AddObjects(int count, IVCType* const* objects) override;
  IVCMutableList* Insert(int index, IVCType* object) override;
  IVCMutableList* Replace(int index, IVCType* object) override;
  IVCMutableList* RemoveRange(int start, int count) override;
};

}  // namespace data
}  // namespace dovirederuro
