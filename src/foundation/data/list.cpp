/*
 * Implements lists over an array of retained pointers, with iterators that hold a position and ask
 * the list for each object. The general list operations use only virtual methods such as ObjectAt,
 * Count and RemoveRange, while the concrete lists work on the array itself. Insertions into the
 * array go through Store, which refuses null, so the other methods call Equals on elements without
 * a test.
 */
#include "foundation/data/list.h"

#include <algorithm>
#include <iterator>

#include "foundation/data/each.h"
#include "foundation/data/value.h"

namespace dovirederuro {

namespace VCCheck = base::VCCheck;

namespace impl {

template <class Interface>
IVCType* ArrayList<Interface>::ObjectAt(int index) const {
  VCCheck::Index(index, Count());
  return m_objects[index];
}

template <class Interface>
void ArrayList<Interface>::Store(int index, int count, IVCType* const* objects) {
  // All objects are checked before the first is inserted, so a null among them leaves the list as
  // it was. The index is not checked here: callers pass one from 0 to Count().
  VCCheck::Length(objects, count);
  std::for_each_n(objects, count, VCCheck::Null);
  m_objects.insert(m_objects.begin() + index, objects, objects + count);
}

// The member templates are defined only in this file, so the two instantiations that others link
// against must be made here.
template class ArrayList<data::IVCList>;
template class ArrayList<data::IVCMutableList>;

}  // namespace impl

namespace data {

using base::VCIllegalState;

// Walks either way between bounds fixed when it is made. In reverse over three objects it starts
// at 2 with limit -1 and answers 2, 1, 0; over an empty list it starts at -1, which is already the
// limit.
class ListIter final : public IVCIterator {
 public:
  ListIter(const IVCList* list, int first, int limit, int step)
      : m_list(list), m_current(first), m_limit(limit), m_step(step) {}

  bool HasNext() const override { return m_current != m_limit; }

  IVCType* Next() override {
    if (!HasNext()) VCIllegalState::Throw("current_ == limit_");
    return m_list->ObjectAt(std::exchange(m_current, m_current + m_step));
  }

 private:
  const IVCList* const m_list;
  int m_current;
  const int m_limit;
  const int m_step;
};

class MutableListIter final : public IVCMutableIterator {
 public:
  explicit MutableListIter(IVCMutableList* list) : m_list(list) {}

  // Count is read afresh each time because Remove shortens the list during the walk.
  bool HasNext() const override { return m_current != m_list->Count(); }

  IVCType* Next() override {
    if (!HasNext()) VCIllegalState::Throw("current_ == list_->Count()");
    return m_list->ObjectAt(m_current++);
  }

  void Remove() override {
    if (m_current == 0) VCIllegalState::Throw("current_ == 0");
    // Steps back onto the gap, so that no object is skipped. After Next has answered b in a, b, c,
    // the position is 2; this removes index 1, and Next then answers c.
    m_list->RemoveRange(--m_current, 1);
  }

 private:
  IVCMutableList* const m_list;
  int m_current = 0;
};

bool IVCList::Equals(const IVCType* other) const {
  if (other == this) return true;
  const auto* list = As<IVCList>(other);
  if (!list || list->Count() != Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    if (!ObjectAt(i)->Equals(list->ObjectAt(i))) return false;
  }
  return true;
}

IVCIterator* IVCList::Iterator() const { return New<ListIter>(this, 0, Count(), 1); }

IVCIterator* IVCList::ReverseIterator() const { return New<ListIter>(this, Count() - 1, -1, -1); }

void IVCList::GetObjectsRange(IVCType** objects, int start, int count) const {
  VCCheck::Range({start, count}, Count());
  VCCheck::Length(objects, count);
  for (int i = 0; i < count; ++i) objects[i] = ObjectAt(start + i);
}

int IVCList::IndexOf(const IVCType* object, int start, int count) const {
  VCCheck::Range({start, count}, Count());
  for (int i = start; i < start + count; ++i) {
    if (ObjectAt(i)->Equals(object)) return i;
  }
  return -1;
}

// The copy has its own array but shares the elements, which are not cloned. Detach hands its
// reference to the caller.
IVCList* IVCMutableList::Clone() const { return List::NewWithCollectionRef(this).Detach(); }

IVCMutableList* IVCMutableList::AddAll(const IVCCollection* collection) {
  for (IVCType* object : Each(collection)) Add(object);
  return this;
}

IVCMutableList* IVCMutableList::RemoveInRange(const IVCType* object, int start, int count) {
  VCCheck::Range({start, count}, Count());
  const VCPtr<const IVCType> kept = object;  // The list may hold its only reference.
  // Runs backwards because a removal shifts only the objects behind it, which have been compared
  // already.
  for (int i = start + count - 1; i >= start; --i) {
    if (ObjectAt(i)->Equals(kept)) RemoveRange(i, 1);
  }
  return this;
}

IVCMutableList* IVCMutableList::RemoveAll(const IVCCollection* collection) {
  // Walking the list while removing from it would break the iterator, so a list given to itself is
  // simply emptied.
  if (collection == this) return SetCount(0);
  for (IVCType* object : Each(collection)) Remove(object);
  return this;
}

IVCMutableList* IVCMutableList::SetCount(int count) {
  VCCheck::Size(count);
  while (Count() < count) Add(Nil::Instance());
  // Growing from 2 to 5 adds three Nil and then removes nothing, as the range is (5, 0); shrinking
  // from 5 to 2 removes the range (2, 3).
  return RemoveRange(count, Count() - count);
}

IVCMutableIterator* IVCMutableList::MutableIterator() { return New<MutableListIter>(this); }

IVCList* List::NewWithObjects(int count, IVCType* const* objects) {
  auto list = Make<List>();
  list->Store(0, count, objects);
  return list.AutoRelease();
}

IVCList* List::NewWithCollection(const IVCCollection* collection) {
  return NewWithCollectionRef(collection).AutoRelease();
}

VCPtr<IVCList> List::NewWithCollectionRef(const IVCCollection* collection) {
  // The buffer only borrows the pointers; Store makes the new list retain them, in the order of
  // the collection's iterator.
  base::CheckedVector<IVCType*> objects(base::NotNull(collection)->Count());
  if (!objects.empty()) collection->GetObjects(objects.data());
  auto list = Make<List>();
  list->Store(0, objects.size(), objects.data());
  return list;
}

IVCMutableList* MutableList::New(int capacity) { return NewRef(capacity).AutoRelease(); }

VCPtr<IVCMutableList> MutableList::NewRef(int capacity) {
  VCCheck::Size(capacity);
  return Make<MutableList>();
}

IVCMutableList* MutableList::AddObjects(int count, IVCType* const* objects) {
  Store(Count(), count, objects);
  return this;
}

IVCMutableList* MutableList::Insert(int index, IVCType* object) {
  // One more than the count, so that inserting at the end is allowed: a list of three accepts 0 to
  // 3.
  VCCheck::Index(index, Count() + 1);
  Store(index, 1, &object);
  return this;
}

IVCMutableList* MutableList::Replace(int index, IVCType* object) {
  VCCheck::Index(index, Count());
  VCPtr<IVCType> other = base::NotNull(object);
  // After the swap `other` holds the replaced object and releases it on return, when the list
  // already has the new one in place.
  std::swap(m_objects[index], other);
  return this;
}

IVCMutableList* MutableList::RemoveRange(int start, int count) {
  VCCheck::Range({start, count}, Count());
  const auto first = m_objects.begin() + start;
  // Released last, so that their destructors find the list in order.
  const base::CheckedVector<VCPtr<IVCType>> removed(std::make_move_iterator(first),
                                                    std::make_move_iterator(first + count));
  // Erasing closes the gap; the references themselves were moved to `removed` and are let go on
  // return.
  m_objects.erase(first, first + count);
  return this;
}

}  // namespace data
}  // namespace dovirederuro
