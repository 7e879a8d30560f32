#include "foundation/data/map.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "foundation/base/pool.h"
#include "foundation/data/each.h"

namespace dovirederuro {

namespace VCCheck = base::VCCheck;
using data::IVCMap;

namespace impl {

struct HashMap::Entry {
  Entry* next;
  const VCPtr<IVCType> key;
  VCPtr<IVCType> value;
  const uint32_t fullHash;
};

class HashMap::EntryIter final : public IVCMap::Iterator {
 public:
  explicit EntryIter(const HashMap& map) : m_buckets(map.m_buckets) { MoveTo(nullptr); }

  bool HasNext() const override { return m_entry != nullptr; }

  IVCMap::Pair Next() override {
    if (!m_entry) base::VCIllegalState::Throw("Iterator at end");
    const IVCMap::Pair pair = {m_entry->key, m_entry->value};
    MoveTo(m_entry->next);
    return pair;
  }

 private:
  void MoveTo(const Entry* entry) {
    m_entry = entry;
    while (!m_entry && m_nextBucket < m_buckets.size()) m_entry = m_buckets[m_nextBucket++];
  }

  const base::CheckedVector<Entry*>& m_buckets;
  std::size_t m_nextBucket = 0;
  const Entry* m_entry = nullptr;
};

HashMap::HashMap(int capacity) {
  VCCheck::Size(capacity);
  if (capacity > INT_MAX / 16) base::VCOutOfMemory::Throw();
  m_buckets.resize(std::bit_ceil(std::max(capacity * 4u / 3, 8u)));
}

std::size_t HashMap::BucketOf(uint32_t hash) const {
  hash += ~(hash << 9);
  hash ^= hash >> 14;
  hash *= 17;
  hash ^= hash >> 10;
  return hash & (m_buckets.size() - 1);
}

HashMap::Entry* HashMap::Find(const IVCType* key) const {
  Entry* entry = m_buckets[BucketOf(base::NotNull(key)->Hash())];
  if (!entry) return nullptr;
  // Keys that differ only where Hash does not look all share one chain.
  const uint32_t fullHash = key->FullHash();
  while (entry && (entry->fullHash != fullHash || !key->Equals(entry->key))) entry = entry->next;
  return entry;
}

void HashMap::Link(Entry* entry) { entry->next = std::exchange(m_buckets[BucketOf(entry->key->Hash())], entry); }

IVCType* HashMap::Get(const IVCType* key) const {
  const Entry* entry = Find(key);
  return entry ? entry->value.get() : nullptr;
}

IVCMap::Iterator* HashMap::EntryIterator() const { return New<EntryIter>(*this); }

void HashMap::Add(IVCType* key, IVCType* value) {
  if (!Find(key)) Insert(key, value);
}

bool HashMap::Replace(const IVCType* key, IVCType* value) {
  Entry* entry = Find(key);
  if (!entry) return false;
  VCPtr<IVCType> other = value;
  std::swap(entry->value, other);
  return true;
}

void HashMap::Insert(IVCType* key, IVCType* value) {
  if (static_cast<std::size_t>(m_count) >= m_buckets.size() / 4 * 3) {
    for (Entry* entry : std::exchange(m_buckets, base::CheckedVector<Entry*>(m_buckets.size() * 2))) {
      while (entry) Link(std::exchange(entry, entry->next));
    }
  }
  VCPtr<IVCType> frozen = FrozenKey(key);
  const uint32_t fullHash = frozen->FullHash();
  Link(new Entry{nullptr, std::move(frozen), value, fullHash});
  ++m_count;
}

void HashMap::Remove(const IVCType* key) {
  Entry* entry = Find(key);
  if (!entry) return;
  Entry** link = &m_buckets[BucketOf(key->Hash())];
  while (*link != entry) link = &(*link)->next;
  *link = entry->next;
  --m_count;
  delete entry;
}

void HashMap::RemoveAll() {
  // By index, and one whole entry at a time: a value's destructor may use the map.
  for (std::size_t i = 0; i < m_buckets.size(); ++i) {
    while (Entry* entry = m_buckets[i]) {
      m_buckets[i] = entry->next;
      --m_count;
      delete entry;
    }
  }
}

}  // namespace impl

namespace data {
namespace {

bool SameValue(const IVCType* value, const IVCType* other) { return value ? value->Equals(other) : !other; }

}  // namespace

// The keys or the values of a map.
class MapIter final : public IVCIterator {
 public:
  MapIter(IVCMap::Iterator* entries, IVCType* IVCMap::Pair::*half) : m_entries(entries), m_half(half) {}

  bool HasNext() const override { return m_entries->HasNext(); }
  IVCType* Next() override { return m_entries->Next().*m_half; }

 private:
  const VCPtr<IVCMap::Iterator> m_entries;
  IVCType* IVCMap::Pair::*const m_half;
};

bool IVCMap::Equals(const IVCType* other) const {
  if (other == this) return true;
  const auto* map = As<IVCMap>(other);
  if (!map || map->Count() != Count()) return false;
  for (auto [key, value] : Entries(this)) {
    if (!map->ContainsKey(key) || !SameValue(value, map->Get(key))) return false;
  }
  return true;
}

void IVCMap::Describe(IVCStringAppender& out) const {
  base::PoolScope pool;
  IVCType::Describe(out);
  util::VCFormat::Format(out, " { count = %u, pairs = (\n", Count());
  for (auto [key, value] : Entries(this)) util::VCFormat::Format(out, "\t%@ = %@\n", key, value);
  out.AppendCString(") }");
}

bool IVCMap::ContainsValue(const IVCType* wanted) const {
  for (IVCType* value : Each(ValueIterator())) {
    if (SameValue(value, wanted)) return true;
  }
  return false;
}

IVCIterator* IVCMap::KeyIterator() const { return New<MapIter>(EntryIterator(), &Pair::key); }

IVCIterator* IVCMap::ValueIterator() const { return New<MapIter>(EntryIterator(), &Pair::value); }

IVCMap* IVCMutableMap::Clone() const {
  base::PoolScope pool;
  auto copy = Make<Map>(Count());
  for (auto [key, value] : Entries(this)) copy->m_entries.Insert(key, value);
  return copy.Detach();
}

IVCMap* Map::NewWithObjects(IVCType* const* keys, IVCType* const* values, int count) {
  VCCheck::Length(keys, count);
  VCCheck::Length(values, count);
  auto map = Make<Map>(count);
  for (int i = 0; i < count; ++i) map->m_entries.Add(keys[i], base::NotNull(values[i]));
  return map.AutoRelease();
}

IVCMap* Map::NewWithKeysAndValues(std::initializer_list<Pair> pairs) {
  const Pair* end = std::ranges::find_if(pairs, [](const Pair& pair) { return !pair.key || !pair.value; });
  auto map = Make<Map>(end - pairs.begin());
  for (const Pair* pair = pairs.begin(); pair != end; ++pair) map->m_entries.Add(pair->key, pair->value);
  return map.AutoRelease();
}

IVCMutableMap* MutableMap::New(int capacity) { return NewRef(capacity).AutoRelease(); }

VCPtr<IVCMutableMap> MutableMap::NewRef(int capacity) { return Make<MutableMap>(capacity); }

IVCMutableMap* MutableMap::Add(IVCType* key, IVCType* value) {
  m_entries.Add(key, value);
  return this;
}

IVCMutableMap* MutableMap::Replace(IVCType* key, IVCType* value) {
  m_entries.Replace(key, value);
  return this;
}

IVCMutableMap* MutableMap::Set(IVCType* key, IVCType* value) {
  if (!m_entries.Replace(key, value)) m_entries.Insert(key, value);
  return this;
}

IVCMutableMap* MutableMap::Remove(const IVCType* key) {
  m_entries.Remove(key);
  return this;
}

IVCMutableMap* MutableMap::RemoveAll() {
  m_entries.RemoveAll();
  return this;
}

}  // namespace data
}  // namespace dovirederuro
