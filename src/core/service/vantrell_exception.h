// The library's contract checks. An export answers the code of the VantrellException that reaches it.
#pragma once

#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi {
namespace internal {

class VantrellException : public VCException {
 public:
  VantrellException(int code, const IVCString* message) : VCException(message), m_code(code) {}

  // A VantrellErrorCode, or a code of the host's own.
  int GetErrorCode() const { return m_code; }

 private:
  int m_code;
};

}  // namespace internal

using internal::VantrellException;

[[noreturn]] void ThrowVantrellException(int code, const char* format, const auto&... arguments) {
  throw VantrellException(code, VCString::FormatRef(format, arguments...).get());
}

[[noreturn]] void ThrowInvalidParam(const char* format, const auto&... arguments) {
  ThrowVantrellException(VantrellErrorCode_invalidParam, format, arguments...);
}

// The message is formatted only when the check fails.
void ThrowUnless(bool condition, int code, const char* format, const auto&... arguments) {
  if (!condition) ThrowVantrellException(code, format, arguments...);
}

}  // namespace tovi
