#pragma once

#include <typeinfo>

#include "foundation/base/exception.h"

namespace dovirederuro {

// The object as a T; null when it is null or something else.
template <class T>
T* As(IVCType* object) {
  return dynamic_cast<T*>(object);
}
template <class T>
const T* As(const IVCType* object) {
  return dynamic_cast<const T*>(object);
}

// The object as a T; throws VCBadCast when it is null or something else.
template <class T>
T* Cast(IVCType* object) {
  T* result = As<T>(object);
  if (!result) base::VCBadCast::Throw(typeid(T), object);
  return result;
}

}  // namespace dovirederuro
