/*
 * Answers a URL request of the host's from a local file when the URL has the app or file scheme.
 * RequestUrl turns the URL into a path, and StreamFileToHost sends the file in chunks through
 * HostStream, whose destructor closes the stream. For another scheme, or a path that does not
 * exist, the stream is left untouched and the answer is NotHandled.
 */
#include "runtime/url_request.h"

#include <cstdlib>
#include <vector>

#include "core/service/vantrell_exception.h"
#include "foundation/io/channel.h"
#include "foundation/io/path.h"
#include "runtime/runtime.h"

namespace tovi::internal {
namespace {

constexpr int kChunkSize = 64 * 1024;

std::string DecodeUrlText(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    char byte = text[i];
    if (byte == '%' && i + 2 < text.size()) {
      // A braced list is evaluated left to right, so the digits are taken in order and "a%20b"
      // becomes "a b". A percent sign without two characters after it, as in "50%", is kept.
      const char digits[] = {text[++i], text[++i], '\0'};
      byte = static_cast<char>(std::strtol(digits, nullptr, 16));
    }
    if (byte == '\0') break;
    decoded += byte;
  }
  return decoded;
}

// Null for a URL of another scheme.
IVCString* LocalPathOf(std::string_view url) {
  for (const std::string_view prefix : {"app://", "file:///"}) {
    if (!url.starts_with(prefix)) continue;
    url.remove_prefix(prefix.size());
    // The query is cut before decoding, so an encoded question mark (%3F) stays part of the path.
    IVCString* path = VCString::FromUTF8(DecodeUrlText(url.substr(0, url.find('?'))));
    VCLog::Debug("Modified URL to handle: %@", path);
    return path;
  }
  return nullptr;
}

// Closes the host's stream when it goes, as a failure unless Finish was reached.
class HostStream {
 public:
  explicit HostStream(VantrellStreamRef stream) : m_stream(stream) {}
  HostStream(const HostStream&) = delete;
  ~HostStream() {
    if (m_host.CloseStream(m_stream, m_success) != VantrellErrorCode_success) VCLog::Info("Failed to close stream.");
  }

  void Write(const char* bytes, int count) {
    const int result = m_host.StreamWrite(m_stream, bytes, count);
    ThrowUnless(result == VantrellErrorCode_success, result, "The host refused a write");
  }
  void Finish() { m_success = true; }

 private:
  // Held for as long as the stream is open, and declared before m_host, which is initialised from
  // it.
  const VCPtr<IVantrell> m_runtime = CurrentRuntime();
  IApplicationCallbacks& m_host = *m_runtime->GetApplicationCallbacks();
  const VantrellStreamRef m_stream;
  bool m_success = false;
};

VantrellUrlResult StreamFileToHost(const IVCString* path, VantrellStreamRef stream) {
  try {
    // Made before the file is opened, so that a failed open still closes the stream as a failure.
    HostStream out(stream);
    const auto file = Make<Win32FileChannel>(path, Win32FileChannel::kRead);
    std::vector<char> chunk(kChunkSize);
    while (const int count = file->Read(chunk.data(), kChunkSize)) out.Write(chunk.data(), count);
    // An empty file gets here without a single write and counts as streamed.
    out.Finish();
    return VantrellUrlResult_Streamed;
  } catch (...) {
    VCLog::Error("Failed to stream data. [%@]", path);
    return VantrellUrlResult_Failed;
  }
}

}  // namespace

VantrellUrlResult RequestUrl(const char* url, VantrellStreamRef stream) {
  VCLog::Debug("Received request to handle URL: %s", url);
  const IVCString* path = LocalPathOf(url);
  if (path && VCPath::Exists(path)) return StreamFileToHost(path, stream);
  VCLog::Debug("Requested URL not handled (delegating to KestoPlayer): %s", url);
  return VantrellUrlResult_NotHandled;
}

}  // namespace tovi::internal
