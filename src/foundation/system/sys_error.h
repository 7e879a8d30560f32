// Failed system calls. The error code chooses the exception's class, so callers catch by kind instead of testing codes.
#pragma once

#include <cstdint>

#include "foundation/base/exception.h"

namespace dovirederuro {
namespace system {

class VCSysError : public base::VCException {
 public:
  VCSysError(const data::IVCString* message, const char* kind, int code)
      : VCException(message), m_kind(kind), m_code(code) {}

  // "Win32" or "Posix".
  const char* GetKind() const { return m_kind; }
  int GetCode() const { return m_code; }

  // With the message as it is.
  [[noreturn]] static void ThrowWin32(const data::IVCString* message, uint32_t code);
  [[noreturn]] static void ThrowPosix(const data::IVCString* message, int code);

  // With the code and the system's text for it after the message.
  [[noreturn]] static void ThrowWin32Call(const char* call, uint32_t code);
  [[noreturn]] static void ThrowErrnoCall(const char* call);
  [[noreturn]] static void ThrowWin32Format(uint32_t code, const char* format, const auto&... arguments) {
    ThrowWin32FormatV(code, format, {arguments...});
  }
  [[noreturn]] static void ThrowPosixFormat(int code, const char* format, const auto&... arguments) {
    ThrowPosixFormatV(code, format, {arguments...});
  }

  // The system's text for a code, or "N/A". The string is auto-released.
  static void Win32Message(uint32_t code, wchar_t* buffer, int length);
  static data::IVCString* Win32Message(uint32_t code);

 private:
  [[noreturn]] static void ThrowWin32FormatV(uint32_t code, const char* format, util::FormatArguments arguments);
  [[noreturn]] static void ThrowPosixFormatV(int code, const char* format, util::FormatArguments arguments);

  const char* m_kind;
  int m_code;
};

class VCAccessDenied : public VCSysError {
  using VCSysError::VCSysError;
};

}  // namespace system

namespace io {

class VCFileNotFound : public system::VCSysError {
  using VCSysError::VCSysError;
};

class VCFileExists : public system::VCSysError {
  using VCSysError::VCSysError;
};

class VCDiskFull : public system::VCSysError {
  using VCSysError::VCSysError;
};

class VCTimeOut : public base::VCException {
  using VCException::VCException;
};

}  // namespace io
}  // namespace dovirederuro
