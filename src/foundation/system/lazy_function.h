#pragma once

#include <atomic>

#include "foundation/base/win32.h"

namespace dovirederuro::system {

// A library of the system that is loaded when one of its functions is first called, and then stays loaded.
class LazyLibrary {
 public:
  static LazyLibrary s_shell32;
  static LazyLibrary s_shlwapi;

  constexpr explicit LazyLibrary(const wchar_t* name) : m_name(name) {}

  // Throws VCSysError when the library or the entry is missing. [any thread]
  void* Find(const char* entry);

 private:
  const wchar_t* const m_name;
  HMODULE m_module = nullptr;
};

// One function of such a library, called like the function itself. [any thread]
template <class Function>
class LazyFunction {
 public:
  constexpr LazyFunction(LazyLibrary& library, const char* entry) : m_library(library), m_entry(entry) {}

  auto operator()(auto... arguments) {
    if (!m_function) m_function = reinterpret_cast<Function*>(m_library.Find(m_entry));
    return m_function.load()(arguments...);
  }

 private:
  LazyLibrary& m_library;
  const char* const m_entry;
  std::atomic<Function*> m_function = nullptr;
};

}  // namespace dovirederuro::system
