#include "foundation/io/buffered_reader.h"

#include "foundation/base/allocator.h"

namespace dovirederuro::io {

using namespace base;

namespace {

// A buffer this large would fragment the heap.
constexpr int kOwnPagesFrom = 8192;

}  // namespace

IVCBufferedReader* BufferedReader::New(IVCChannel* channel, int bufferSize) {
  VCCheck::Null(channel);
  VCCheck::Size(bufferSize);
  const bool ownPages = bufferSize >= kOwnPagesFrom;
  void* storage = AllocZeroed(sizeof(BufferedReader), ownPages ? 0 : bufferSize);
  BufferedReader* reader = AutoRelease(PlacementNew<BufferedReader>(storage, channel, bufferSize));
  if (ownPages) reader->m_pages = static_cast<char*>(WinVMAlloc::Instance()->Allocate(bufferSize));
  return reader;
}

BufferedReader::~BufferedReader() { WinVMAlloc::Instance()->Free(m_pages); }

int BufferedReader::Read(void* destination, int count) {
  if (m_closed) VCIllegalState::Throw("Channel Closed");
  VCCheck::Length(destination, count);
  int total = 0;
  while (total < count) {
    const int read = ReadSome(static_cast<char*>(destination) + total, count - total);
    if (read == 0) break;
    total += read;
  }
  return total;
}

int BufferedReader::ReadSome(char* destination, int count) {
  if (m_unread.empty()) {
    if (count >= m_bufferSize) return m_channel->Read(destination, count);
    char* buffer = m_pages ? m_pages : reinterpret_cast<char*>(this + 1);
    m_unread = std::string_view(buffer, m_channel->Read(buffer, m_bufferSize));
  }
  const int copied = m_unread.copy(destination, count);
  m_unread.remove_prefix(copied);
  return copied;
}

int BufferedReader::Write(const void*, int) { VCUnsupportedOperation::Throw("Write() not supported"); }

void BufferedReader::Close() {
  m_closed = true;
  m_channel->Close();
}

}  // namespace dovirederuro::io
