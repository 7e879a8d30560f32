/*
 * Prints a collection and tests it for the elements of another by walking iterators, and picks the
 * object that a hashed container keeps as its key.
 */
#include "foundation/data/collection.h"

#include "foundation/base/pool.h"
#include "foundation/data/each.h"

namespace dovirederuro::data {

void IVCCollection::Describe(IVCStringAppender& out) const {
  // Releases the iterator, and what printing the elements auto-releases, on return.
  base::PoolScope pool;
  IVCType::Describe(out);
  util::VCFormat::Format(out, " { count = %u, values = (\n", Count());
  int position = 0;
  for (IVCType* object : Each(this)) util::VCFormat::Format(out, "\t%u : %@\n", position++, object);
  out.AppendCString(") }");
}

bool IVCCollection::ContainsAll(const IVCCollection* collection) const {
  for (IVCType* object : Each(collection)) {
    if (!Contains(object)) return false;
  }
  // An empty argument gets here at once and gives true.
  return true;
}

}  // namespace dovirederuro::data

namespace dovirederuro::impl {

VCPtr<IVCType> FrozenKey(IVCType* key) {
  if (const auto* cloneable = As<util::IVCCloning>(key)) return VCPtr<util::IVCCloning>::InitClone(cloneable);
  return key;
}

}  // namespace dovirederuro::impl
