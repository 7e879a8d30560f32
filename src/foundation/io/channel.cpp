#include "foundation/io/channel.h"

namespace dovirederuro {

using namespace system;
using VCWin32::Check;

namespace io {
namespace {

using Mode = Win32FileChannel::Mode;

DWORD Access(int mode) { return (mode & Mode::kRead ? GENERIC_READ : 0) | (mode & Mode::kWrite ? GENERIC_WRITE : 0); }

DWORD Sharing(int mode) {
  return FILE_SHARE_READ | FILE_SHARE_DELETE | (mode & Mode::kSoleWriter ? 0 : FILE_SHARE_WRITE);
}

DWORD Disposition(int mode) {
  if (!(mode & Mode::kCreate)) return mode & Mode::kTruncate ? TRUNCATE_EXISTING : OPEN_EXISTING;
  if (mode & Mode::kExclusive) return CREATE_NEW;
  return mode & Mode::kTruncate ? CREATE_ALWAYS : OPEN_ALWAYS;
}

DWORD Flags(int mode) {
  return (mode & Mode::kNoBuffering ? FILE_FLAG_NO_BUFFERING : 0) |
         (mode & Mode::kWriteThrough ? FILE_FLAG_WRITE_THROUGH : 0) |
         (mode & Mode::kSequential ? FILE_FLAG_SEQUENTIAL_SCAN : 0) |
         (mode & Mode::kRandomAccess ? FILE_FLAG_RANDOM_ACCESS : 0);
}

int64_t MovePointer(HANDLE file, int64_t offset, DWORD method) {
  LARGE_INTEGER position;
  Check(SetFilePointerEx(file, {.QuadPart = offset}, &position, method), "SetFilePointerEx");
  return position.QuadPart;
}

template <DWORD Number>
IVCChannel* StandardStream() {
  static base::Static<StdStream> s_stream(Number);
  return s_stream.get();
}

}  // namespace

IVCFileChannel* Win32FileChannel::Open(const data::IVCString* path, int mode) {
  return New<Win32FileChannel>(path, mode);
}

Win32FileChannel::Win32FileChannel(const data::IVCString* path, int mode)
    : m_mode(mode),
      m_handle(VCWin32::CreateFile(base::NotNull(path)->UTF16(), Access(mode), Sharing(mode), Disposition(mode),
                                   Flags(mode))) {}

int Win32FileChannel::Read(void* destination, int count) { return VCWin32::ReadFile(Handle(), destination, count); }

int Win32FileChannel::Write(const void* source, int count) {
  // This offset means the end of the file.
  OVERLAPPED end = {};
  end.Offset = end.OffsetHigh = MAXDWORD;
  return VCWin32::WriteFile(Handle(), source, count, m_mode & kAppend ? &end : nullptr);
}

void Win32FileChannel::Flush() { Check(FlushFileBuffers(Handle()), "FlushFileBuffers"); }

void Win32FileChannel::Close() {
  if (m_handle) VCWin32::CloseHandle(m_handle.release());
}

HANDLE Win32FileChannel::Handle() const { return HandleOrInvalid(m_handle); }

IVCFileChannel* Win32FileChannel::Seek(int64_t offset, Origin origin) {
  MovePointer(Handle(), offset,
              origin == Origin::kCurrent ? FILE_CURRENT
              : origin == Origin::kEnd   ? FILE_END
                                         : FILE_BEGIN);
  return this;
}

int64_t Win32FileChannel::Position() const { return MovePointer(Handle(), 0, FILE_CURRENT); }

int64_t Win32FileChannel::Size() const { return VCWin32::GetFileSizeEx(Handle()); }

void Win32FileChannel::Truncate(int64_t length) {
  const int64_t position = Position();
  Seek(length, Origin::kStart);
  Check(SetEndOfFile(Handle()), "SetEndOfFile");
  Seek(position, Origin::kStart);
}

IVCChannel* StdStream::In() { return StandardStream<STD_INPUT_HANDLE>(); }
IVCChannel* StdStream::Out() { return StandardStream<STD_OUTPUT_HANDLE>(); }
IVCChannel* StdStream::Err() { return StandardStream<STD_ERROR_HANDLE>(); }

int StdStream::Read(void* destination, int count) {
  const HANDLE handle = Handle();
  return handle ? VCWin32::ReadFile(handle, destination, count) : 0;
}

int StdStream::Write(const void* source, int count) {
  const HANDLE handle = Handle();
  if (!handle) return 0;
  // For a stream that is redirected to a file which others write too. On anything else it fails harmlessly.
  SetFilePointer(handle, 0, nullptr, FILE_END);
  return VCWin32::WriteFile(handle, source, count);
}

void StdStream::Close() { VCWin32::CloseHandle(Handle()); }

HANDLE StdStream::Handle() const {
  const HANDLE handle = GetStdHandle(m_number);
  VCWin32::CheckFormat(handle != INVALID_HANDLE_VALUE, "GetStdHandle(%d) failed", static_cast<int>(m_number));
  return handle;
}

}  // namespace io

namespace win32 {

io::IVCChannel* WinChannel::FromHandle(HANDLE handle, bool duplicate) {
  if (handle == INVALID_HANDLE_VALUE) return New<WinChannel>(nullptr);
  return New<WinChannel>(duplicate ? VCWin32::DuplicateHandle(handle, false) : OwnedHandle(handle));
}

int WinChannel::Read(void* destination, int count) { return VCWin32::ReadFile(Handle(), destination, count); }

int WinChannel::Write(const void* source, int count) { return VCWin32::WriteFile(Handle(), source, count); }

HANDLE WinChannel::Handle() const { return HandleOrInvalid(m_handle); }

}  // namespace win32
}  // namespace dovirederuro
