#include "foundation/system/sys_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/base/win32.h"
#include "foundation/data/builder.h"

namespace dovirederuro::system {
namespace {

using data::IVCString;
namespace VCFormat = util::VCFormat;

constexpr int kMessageLength = 512;

}  // namespace

void VCSysError::ThrowWin32(const IVCString* message, uint32_t code) {
  constexpr const char* kKind = "Win32";
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NO_MORE_FILES:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      throw io::VCFileNotFound(message, kKind, code);
    case ERROR_ACCESS_DENIED:
      throw VCAccessDenied(message, kKind, code);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      throw io::VCFileExists(message, kKind, code);
    case ERROR_DISK_FULL:
      throw io::VCDiskFull(message, kKind, code);
    case WSAETIMEDOUT:
      throw io::VCTimeOut(message);
    default:
      throw VCSysError(message, kKind, code);
  }
}

void VCSysError::ThrowPosix(const IVCString* message, int code) {
  constexpr const char* kKind = "Posix";
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      throw io::VCFileNotFound(message, kKind, code);
    case EACCES:
      throw VCAccessDenied(message, kKind, code);
    case EEXIST:
      throw io::VCFileExists(message, kKind, code);
    case ENOSPC:
      throw io::VCDiskFull(message, kKind, code);
    default:
      throw VCSysError(message, kKind, code);
  }
}

void VCSysError::ThrowWin32Call(const char* call, uint32_t code) { ThrowWin32Format(code, "%s() failed", call); }

void VCSysError::ThrowErrnoCall(const char* call) { ThrowPosixFormat(errno, "%s() failed", call); }

void VCSysError::ThrowWin32FormatV(uint32_t code, const char* format, util::FormatArguments arguments) {
  wchar_t text[kMessageLength];
  Win32Message(code, text, kMessageLength);
  impl::UTF16BuilderT<255> message;
  VCFormat::FormatV(message, format, arguments);
  VCFormat::Format(message, " <%d: %S>", code, text);
  ThrowWin32(message.TakeString().get(), code);
}

void VCSysError::ThrowPosixFormatV(int code, const char* format, util::FormatArguments arguments) {
  impl::UTF16BuilderT<255> message;
  VCFormat::FormatV(message, format, arguments);
  VCFormat::Format(message, " <%d: %s>", code, code > 0 && code < _sys_nerr ? std::strerror(code) : "N/A");
  ThrowPosix(message.TakeString().get(), code);
}

void VCSysError::Win32Message(uint32_t code, wchar_t* buffer, int length) {
  DWORD end = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, length, nullptr);
  if (end == 0) end = std::wstring_view(L"N/A").copy(buffer, length - 1);
  while (end > 0 && (buffer[end - 1] == L'\r' || buffer[end - 1] == L'\n')) --end;
  buffer[end] = L'\0';
}

IVCString* VCSysError::Win32Message(uint32_t code) {
  wchar_t text[kMessageLength];
  Win32Message(code, text, kMessageLength);
  return data::VCString::FromUTF16(text);
}

}  // namespace dovirederuro::system
