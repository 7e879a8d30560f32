// Streams of bytes. A channel is for one thread at a time, closes its handle when it is destroyed and throws VCSysError
// when Windows fails it. Factories auto-release.
#pragma once

#include <cstdint>

#include "foundation/data/string.h"
#include "foundation/system/win32_calls.h"

namespace dovirederuro {
namespace io {

class IVCChannel : public IVCType {
 public:
  // These answer the bytes transferred; Read answers 0 at the end of a file.
  virtual int Read(void* destination, int count) = 0;
  virtual int Write(const void* source, int count) = 0;
  virtual void Flush() = 0;
  virtual void Close() = 0;
  // Lent; INVALID_HANDLE_VALUE when there is none.
  virtual HANDLE Handle() const = 0;
};

class IVCFileChannel : public IVCChannel {
 public:
  enum class Origin { kStart, kCurrent, kEnd };

  virtual IVCFileChannel* Seek(int64_t offset, Origin origin = Origin::kStart) = 0;
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;
  // Leaves the position as it is.
  virtual void Truncate(int64_t length) = 0;
};

class IVCPipe : public IVCType {
 public:
  virtual IVCChannel* WriteEnd() const = 0;
  virtual IVCChannel* ReadEnd() const = 0;
};

// Others may read, write and delete the file while it is open, unless it is opened with kSoleWriter.
class Win32FileChannel final : public IVCFileChannel {
 public:
  enum Mode {
    kRead = 0x1,
    kWrite = 0x2,
    kAppend = 0x4,  // Every write goes to the end.
    kTruncate = 0x8,
    kCreate = 0x10,
    kExclusive = 0x20,  // With kCreate: the file must be new.
    kNoBuffering = 0x100,
    kWriteThrough = 0x200,
    kSequential = 0x400,
    kRandomAccess = 0x800,
    // No other handle may write the file while this one is open: opening one that another handle writes, of this
    // process or another, throws VCSysError with ERROR_SHARING_VIOLATION, and truncates nothing.
    kSoleWriter = 0x1000,
  };

  static IVCFileChannel* Open(const data::IVCString* path, int mode);
  static IVCFileChannel* OpenForReading(const data::IVCString* path) { return Open(path, kRead); }

  Win32FileChannel(const data::IVCString* path, int mode);

  int Read(void* destination, int count) override;
  int Write(const void* source, int count) override;
  void Flush() override;
  void Close() override;
  HANDLE Handle() const override;
  IVCFileChannel* Seek(int64_t offset, Origin origin) override;
  int64_t Position() const override;
  int64_t Size() const override;
  void Truncate(int64_t length) override;

 private:
  const int m_mode;
  system::OwnedHandle m_handle;
};

// The standard handles, as static objects for any thread. In a process that lacks one, nothing is transferred.
class StdStream final : public IVCChannel {
 public:
  static IVCChannel* In();
  static IVCChannel* Out();
  static IVCChannel* Err();

  explicit StdStream(DWORD number) : m_number(number) {}

  int Read(void* destination, int count) override;
  int Write(const void* source, int count) override;
  void Flush() override {}
  void Close() override;
  HANDLE Handle() const override;

 private:
  const DWORD m_number;
};

}  // namespace io

namespace win32 {

// Any handle that can be read or written, such as the end of a pipe.
class WinChannel final : public io::IVCChannel {
 public:
  // Takes over `handle`, or leaves it to the caller and works on a duplicate.
  static io::IVCChannel* FromHandle(HANDLE handle, bool duplicate);

  explicit WinChannel(system::OwnedHandle handle) : m_handle(std::move(handle)) {}

  int Read(void* destination, int count) override;
  int Write(const void* source, int count) override;
  void Flush() override {}
  void Close() override { m_handle.reset(); }
  HANDLE Handle() const override;

 private:
  system::OwnedHandle m_handle;
};

}  // namespace win32
}  // namespace dovirederuro
