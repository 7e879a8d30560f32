// Range-for over the containers, inside a pool:
//
//   for (IVCString* name : Each<IVCString>(list)) ...
//   for (auto [id, job] : Entries<IVCString, Job>(map)) ...
//
// An element of another type throws VCBadCast; a null container, VCNullPtr. The container must not change meanwhile.
#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

#include "foundation/base/cast.h"
#include "foundation/data/collection.h"
#include "foundation/data/map.h"

namespace dovirederuro {
namespace impl {

// A single pass over a HasNext/Next iterator. It is its own begin().
template <class Source, auto Convert>
class Walk {
 public:
  explicit Walk(Source* source) : m_source(source) {}

  Walk begin() { return ++*this; }
  std::default_sentinel_t end() const { return {}; }

  bool operator==(std::default_sentinel_t) const { return m_done; }
  auto operator*() const { return Convert(m_current); }
  Walk& operator++() {
    m_done = !m_source->HasNext();
    if (!m_done) m_current = m_source->Next();
    return *this;
  }

 private:
  Source* m_source;
  decltype(m_source->Next()) m_current = {};
  bool m_done = false;
};

template <class T>
T* CastElement(IVCType* object) {
  return object ? Cast<T>(object) : nullptr;
}

template <class Key, class Value>
std::pair<Key*, Value*> CastEntry(data::IVCMap::Pair entry) {
  return {CastElement<Key>(entry.key), CastElement<Value>(entry.value)};
}

}  // namespace impl

namespace data {

template <class T = IVCType>
auto Each(IVCIterator* iterator) {
  return impl::Walk<IVCIterator, impl::CastElement<T>>(base::NotNull(iterator));
}

template <class T = IVCType>
auto Each(const IVCCollection* collection) {
  return Each<T>(base::NotNull(collection)->Iterator());
}

template <class Key = IVCType, class Value = IVCType>
auto Entries(const IVCMap* map) {
  return impl::Walk<IVCMap::Iterator, impl::CastEntry<Key, Value>>(base::NotNull(map)->EntryIterator());
}

}  // namespace data
}  // namespace dovirederuro
