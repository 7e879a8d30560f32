#include "foundation/data/set.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "foundation/base/pool.h"
#include "foundation/data/each.h"

namespace dovirederuro {
namespace impl {

class HashSet::Iter final : public data::IVCIterator {
 public:
  explicit Iter(const HashSet& set) : m_current(set.m_slots.data()), m_limit(m_current + set.m_slots.size()) {
    SkipFreeSlots();
  }

  bool HasNext() const override { return m_current != m_limit; }

  IVCType* Next() override {
    if (!HasNext()) base::VCIllegalState::Throw("current_ == limit_");
    IVCType* element = m_current++->element;
    SkipFreeSlots();
    return element;
  }

 private:
  void SkipFreeSlots() {
    while (HasNext() && !m_current->element) ++m_current;
  }

  const Slot* m_current;
  const Slot* const m_limit;
};

HashSet::HashSet(int capacity) {
  if (capacity > INT_MAX / 32) base::VCOutOfMemory::Throw();
  m_slots.resize(std::bit_ceil(capacity * 4u / 3));
}

int HashSet::Probe(const IVCType* object) const {
  uint32_t hash = base::NotNull(object)->Hash();
  hash ^= ((hash >> 8) ^ hash) >> 12;
  hash ^= ((hash >> 3) ^ hash) >> 4;

  int firstFree = -1;
  for (std::size_t step = 0; step < m_slots.size(); ++step) {
    const int index = (hash + step) & (m_slots.size() - 1);
    const Slot& slot = m_slots[index];
    if (slot.element && slot.element->Equals(object)) return index;
    if (!slot.element && firstFree < 0) firstFree = index;
    if (slot.IsEmpty()) break;
  }
  return firstFree;
}

IVCType* HashSet::Member(const IVCType* object) const {
  const int index = Probe(object);
  return index < 0 ? nullptr : m_slots[index].element.get();
}

data::IVCIterator* HashSet::Iterator() const { return New<Iter>(*this); }

IVCType* HashSet::Store(IVCType* object) {
  const int index = Probe(object);
  if (index < 0) base::VCIllegalState::Throw("Set overflow");
  Slot& slot = m_slots[index];
  VCPtr<IVCType> other = FrozenKey(object);
  if (!slot.element) ++m_count;
  if (std::exchange(slot.removed, false)) --m_marks;
  std::swap(slot.element, other);
  return slot.element;
}

void HashSet::KeepRoom() {
  const int size = m_slots.size();
  const bool crowded = m_count > size * 3 / 4;
  if (!crowded && m_count + m_marks < size) return;

  for (Slot& slot : std::exchange(m_slots, base::CheckedVector<Slot>(crowded ? size * 2 : size))) {
    if (!slot.element) continue;
    const int index = Probe(slot.element);
    m_slots[index].element = std::move(slot.element);
  }
  m_marks = 0;
}

bool HashSet::Remove(const IVCType* object) {
  int index = Probe(object);
  if (index < 0 || !m_slots[index].element) return false;
  const VCPtr<IVCType> removed = std::move(m_slots[index].element);
  m_slots[index].removed = true;
  ++m_marks;
  --m_count;

  // No search has to step over marks that an empty slot follows.
  if (index + 1 < std::ssize(m_slots) && m_slots[index + 1].IsEmpty()) {
    for (; index > 0 && m_slots[index].removed; --index, --m_marks) m_slots[index].removed = false;
  }
  return true;
}

void HashSet::RemoveAll() {
  const auto removed = std::exchange(m_slots, base::CheckedVector<Slot>(m_slots.size()));
  m_count = m_marks = 0;
}

}  // namespace impl

namespace data {

bool IVCSet::Equals(const IVCType* other) const {
  const auto* set = As<IVCSet>(other);
  return set == this || (set && set->Count() == Count() && set->ContainsAll(this));
}

void IVCSet::GetObjects(IVCType** objects) const {
  base::VCCheck::Null(objects);
  base::PoolScope pool;
  for (IVCType* element : Each(this)) *objects++ = element;
}

IVCSet* IVCMutableSet::Clone() const { return Make<data::Set>(*this).Detach(); }

Set::Set(const IVCSet& elements) : HashedSet(elements.Count()) {
  base::PoolScope pool;
  for (IVCType* element : Each(&elements)) m_elements.Store(element);
}

IVCMutableSet* MutableSet::New(int capacity) { return NewRef(capacity).AutoRelease(); }

VCPtr<IVCMutableSet> MutableSet::NewRef(int capacity) {
  base::VCCheck::Size(capacity);
  return Make<MutableSet>(std::max(capacity, 16));
}

IVCType* MutableSet::Set(IVCType* object) {
  IVCType* stored = m_elements.Store(object);
  m_elements.KeepRoom();
  return stored;
}

IVCType* MutableSet::Add(IVCType* object) {
  IVCType* present = Member(object);
  return present ? present : Set(object);
}

IVCType* MutableSet::Replace(IVCType* object) { return Member(object) ? Set(object) : nullptr; }

}  // namespace data
}  // namespace dovirederuro
