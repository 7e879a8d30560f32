// Functions of an outside library that may be missing or incomplete. A table of them is a struct:
//
//   struct Codec {
//     HMODULE module;  // May be null.
//     BoundFunction<decltype(CodecOpen)> open{module, "CodecOpen"};
//   };
//   const Codec codec{LoadLibraryW(path)};
//   if (codec.open) codec.open(name);
#pragma once

#include "foundation/base/win32.h"

namespace dovirederuro::system {

// Looked up by name when it is made, and called like the function itself for as long as the module stays loaded. It is
// null when the module is, or lacks the name. [any thread]
template <class Function>
class BoundFunction {
 public:
  BoundFunction(HMODULE module, const char* name)
      : m_name(name),
        m_address(module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                         : nullptr) {}

  const char* Name() const { return m_name; }
  operator Function*() const { return m_address; }

 private:
  const char* m_name;
  Function* m_address;
};

// A library that the host has loaded, or installed beside its executable. The current folder and the PATH, where anyone
// might have put a file of that name, are not searched. Null when there is none.
inline HMODULE LoadHostLibrary(const wchar_t* fileName) {
  return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

}  // namespace dovirederuro::system
