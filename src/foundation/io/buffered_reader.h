#pragma once

#include <string_view>

#include "foundation/io/channel.h"

namespace dovirederuro::io {

class IVCBufferedReader : public IVCChannel {};

// Reads a channel in large pieces. Read answers less than was asked for only at the end, and throws VCIllegalState
// after Close, which closes the channel too. Write throws VCUnsupportedOperation.
class BufferedReader final : public IVCBufferedReader {
 public:
  static IVCBufferedReader* New(IVCChannel* channel, int bufferSize);

  int Read(void* destination, int count) override;
  int Write(const void* source, int count) override;
  void Flush() override {}
  void Close() override;
  HANDLE Handle() const override { return INVALID_HANDLE_VALUE; }

 private:
  friend class base::VCMemory;
  BufferedReader(IVCChannel* channel, int bufferSize) : m_channel(channel), m_bufferSize(bufferSize) {}
  ~BufferedReader() override;

  int ReadSome(char* destination, int count);

  const VCPtr<IVCChannel> m_channel;
  const int m_bufferSize;
  char* m_pages = nullptr;  // A large buffer. A small one follows the object in the same allocation.
  std::string_view m_unread;
  bool m_closed = false;
};

}  // namespace dovirederuro::io
