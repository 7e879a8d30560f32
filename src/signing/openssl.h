// Where standard strings meet OpenSSL's calls.
#pragma once

#include <new>
#include <string>
#include <string_view>

#include "foundation/foundation.h"

namespace tovi::signing {

inline const unsigned char* BytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
inline unsigned char* BytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// The result of a call that fails, with zero or null, only for lack of memory.
template <class Result>
Result Allocated(Result result) {
  if (!result) throw std::bad_alloc();
  return result;
}

// A new object from one of the d2i functions, or null.
template <class T>
T* DecodeDer(T* (*decode)(T**, const unsigned char**, long), std::string_view der) {
  const unsigned char* bytes = BytesOf(der);
  return decode(nullptr, &bytes, der.size());
}

}  // namespace tovi::signing
