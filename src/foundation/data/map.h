// Hash maps. The order of iteration follows from the keys' hashes, the capacity given at creation and the order of
// insertion, and from nothing else. JSON output and the choice between equal manifests rest on it, so the bucket
// function, the growth rule and the order within a chain must not change.
#pragma once

#include <initializer_list>

#include "foundation/base/allocator.h"
#include "foundation/base/ptr.h"
#include "foundation/data/collection.h"

namespace dovirederuro {
namespace data {

// A null key throws VCNullPtr. A value may be null, which Get cannot tell from a missing key.
class IVCMap : public util::IVCCloning {
 public:
  struct Pair {
    IVCType* key;
    IVCType* value;
  };

  // Like IVCIterator, for whole entries.
  class Iterator : public IVCType {
   public:
    virtual bool HasNext() const = 0;
    virtual Pair Next() = 0;
  };

  bool Equals(const IVCType* other) const override;
  uint32_t Hash() const override { return Count(); }
  void Describe(IVCStringAppender& out) const override;
  [[nodiscard]] IVCMap* Clone() const override { return Retain(const_cast<IVCMap*>(this)); }

  virtual int Count() const = 0;
  virtual IVCType* Get(const IVCType* key) const = 0;
  virtual bool ContainsKey(const IVCType* key) const = 0;
  virtual Iterator* EntryIterator() const = 0;

  bool ContainsValue(const IVCType* wanted) const;
  IVCIterator* KeyIterator() const;
  IVCIterator* ValueIterator() const;
};

// A key is stored as its Clone when it has one. Clone gives an immutable copy. The operations answer the map itself.
class IVCMutableMap : public IVCMap {
 public:
  [[nodiscard]] IVCMap* Clone() const override;

  // Add acts only when the key is absent, Replace only when it is present, Set always.
  virtual IVCMutableMap* Add(IVCType* key, IVCType* value) = 0;
  virtual IVCMutableMap* Replace(IVCType* key, IVCType* value) = 0;
  virtual IVCMutableMap* Set(IVCType* key, IVCType* value) = 0;
  virtual IVCMutableMap* Remove(const IVCType* key) = 0;
  virtual IVCMutableMap* RemoveAll() = 0;
};

}  // namespace data

namespace impl {

class HashMap {
 public:
  explicit HashMap(int capacity);
  HashMap(const HashMap&) = delete;
  ~HashMap() { RemoveAll(); }

  int Count() const { return m_count; }
  IVCType* Get(const IVCType* key) const;
  bool ContainsKey(const IVCType* key) const { return Find(key) != nullptr; }
  data::IVCMap::Iterator* EntryIterator() const;

  void Add(IVCType* key, IVCType* value);
  // False when the key is absent.
  bool Replace(const IVCType* key, IVCType* value);
  // For a key that is known to be absent.
  void Insert(IVCType* key, IVCType* value);
  void Remove(const IVCType* key);
  void RemoveAll();

 private:
  struct Entry;
  class EntryIter;

  std::size_t BucketOf(uint32_t hash) const;
  Entry* Find(const IVCType* key) const;
  void Link(Entry* entry);

  int m_count = 0;
  base::CheckedVector<Entry*> m_buckets;
};

template <class Interface>
class HashedMap : public Interface {
 public:
  explicit HashedMap(int capacity) : m_entries(capacity) {}

  int Count() const override { return m_entries.Count(); }
  IVCType* Get(const IVCType* key) const override { return m_entries.Get(key); }
  bool ContainsKey(const IVCType* key) const override { return m_entries.ContainsKey(key); }
  data::IVCMap::Iterator* EntryIterator() const override { return m_entries.EntryIterator(); }

 protected:
  HashMap m_entries;
};

}  // namespace impl

namespace data {

// Of two equal keys the first wins.
class Map final : public impl::HashedMap<IVCMap> {
 public:
  using HashedMap::HashedMap;

  static IVCMap* NewWithObjects(IVCType* const* keys, IVCType* const* values, int count);
  // The pairs end at the first null key or value: NewWithKeysAndValues({{"id"_s, id}, {"name"_s, name}}).
  static IVCMap* NewWithKeysAndValues(std::initializer_list<Pair> pairs);

 private:
  friend class IVCMutableMap;
};

class MutableMap final : public impl::HashedMap<IVCMutableMap> {
 public:
  using HashedMap::HashedMap;

  static IVCMutableMap* New(int capacity = 0);
  static VCPtr<IVCMutableMap> NewRef(int capacity = 0);

  IVCMutableMap* Add(IVCType* key, IVCType* value) override;
  IVCMutableMap* Replace(IVCType* key, IVCType* value) override;
  IVCMutableMap* Set(IVCType* key, IVCType* value) override;
  IVCMutableMap* Remove(const IVCType* key) override;
  IVCMutableMap* RemoveAll() override;
};

}  // namespace data
}  // namespace dovirederuro
