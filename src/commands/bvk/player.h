#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/bvk/player_library.h"

namespace MiniDOM {

// An exception of the script's, with its text.
class asexception : public std::runtime_error {
  using runtime_error::runtime_error;
};

// One player, and the conversions between its atoms and native values. A call that the player refuses throws its result
// as an int, and a script exception that it leaves pending is thrown as asexception. [UI thread, inside a pool]
class Player : public tovi::IVCType {
 public:
  // The handle must stay valid for as long as this object lives; a derived class may own it.
  Player(tovi::PlayerLibrary* library, PYMPlayer handle) : m_library(library), m_handle(handle) {}

  const tovi::PlayerLibrary& Library() const { return *m_library; }
  PYMPlayer Handle() const { return m_handle; }

  bool AtomToBool(PYMAtom atom) const;
  int AtomToInt32(PYMAtom atom) const;
  std::string AtomToString(PYMAtom atom) const;
  // Auto-released.
  tovi::IVCString* AtomToVCString(PYMAtom atom) const;
  bool IsIndex(PYMAtom atom) const;

  PYMAtom AtomFromBool(bool value) const;
  PYMAtom AtomFromInt32(int value) const;
  PYMAtom AtomFromDouble(double value) const;
  PYMAtom AtomFromUTF8(std::string_view text) const;
  // Null is the empty text.
  PYMAtom AtomFromString(const tovi::IVCString* text) const;
  PYMAtom UndefinedAtom() const;
  PYMAtom NullAtom() const;

  PYMAtom CreateObject(const char* className, std::vector<PYMAtom> arguments = {}) const;
  PYMAtom CreateArray(std::vector<PYMAtom> elements) const { return CreateObject("Array", std::move(elements)); }
  void PutProperty(PYMAtom object, std::string_view name, PYMAtom value) const;

  // The script sees the error when the current callback returns. It replaces a pending one.
  void SetException(const char* errorClass, int number, std::string_view message) const;
  void DiscardException() const;

 private:
  // Calls a library function whose last parameter receives a Result.
  template <class Result>
  Result Ask(const auto& function, const auto&... arguments) const;
  std::string AtomToUTF8(PYMAtom atom) const;
  void RethrowPlayerException() const;

  const tovi::VCPtr<tovi::PlayerLibrary> m_library;
  const PYMPlayer m_handle;
};

// Throws a library function's result unless it is success.
inline void ThrowIfFailed(int result) {
  if (result != 0) throw result;
}

}  // namespace MiniDOM
