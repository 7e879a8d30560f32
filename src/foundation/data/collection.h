// Containers retain what they store and lend what they answer. They compare with Equals and hash with Hash. None takes
// a lock: an immutable one may be read from any thread, a mutable one is for one thread at a time.
#pragma once

#include "foundation/base/ptr.h"

namespace dovirederuro::data {

// Auto-released. It does not retain what it walks, which must stay alive and unchanged. Next at the end throws
// VCIllegalState.
class IVCIterator : public IVCType {
 public:
  virtual bool HasNext() const = 0;
  virtual IVCType* Next() = 0;
};

class IVCMutableIterator : public IVCIterator {
 public:
  // Removes the object that Next answered last.
  virtual void Remove() = 0;
};

class IVCCollection : public util::IVCCloning {
 public:
  uint32_t Hash() const override { return Count(); }
  void Describe(IVCStringAppender& out) const override;

  virtual int Count() const = 0;
  virtual IVCIterator* Iterator() const = 0;
  // Copies Count() pointers, in the iterator's order.
  virtual void GetObjects(IVCType** objects) const = 0;
  virtual bool Contains(const IVCType* object) const = 0;

  bool ContainsAll(const IVCCollection* collection) const;
  bool IsEmpty() const { return Count() <= 0; }
};

}  // namespace dovirederuro::data

namespace dovirederuro::impl {

// What a hashed container keeps of a key: its Clone when it has one, so that its hash cannot change.
VCPtr<IVCType> FrozenKey(IVCType* key);

}  // namespace dovirederuro::impl
