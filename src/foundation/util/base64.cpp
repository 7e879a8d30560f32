#include "foundation/util/base64.h"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cstring>
#include <iterator>

extern "C" {
#include <b64/cdecode.h>
}

#include "foundation/base/exception.h"
#include "foundation/base/owned.h"

namespace dovirederuro::util::VCBase64 {
namespace {

bool IsOfAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool Encode(const char* bytes, data::IVCMutableString* out) {
  base::VCCheck::Null(out);
  if (!bytes) return false;
  const Owned<xmlBuffer, xmlBufferFree> buffer(xmlBufferCreate());
  if (!buffer) return false;
  xmlBufferSetAllocationScheme(buffer.get(), XML_BUFFER_ALLOC_DOUBLEIT);
  const Owned<xmlTextWriter, xmlFreeTextWriter> writer(xmlNewTextWriterMemory(buffer.get(), 0));
  if (!writer || xmlTextWriterWriteBase64(writer.get(), bytes, 0, std::strlen(bytes)) < 0 ||
      xmlTextWriterFlush(writer.get()) < 0) {
    return false;
  }
  out->AppendBytes(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())), xmlBufferLength(buffer.get()),
                   UTF8::Instance());
  return true;
}

std::string Decode(std::string_view code) {
  // libb64 skips other characters too, but reads past the end of its table for "{".
  std::string digits;
  std::ranges::copy_if(code, std::back_inserter(digits), IsOfAlphabet);

  // It also touches the byte after the last one that it completes.
  std::string bytes(digits.size() / 4 * 3 + 3, '\0');
  base64_decodestate state;
  base64_init_decodestate(&state);
  bytes.resize(base64_decode_block(digits.data(), digits.size(), bytes.data(), &state));
  return bytes;
}

}  // namespace dovirederuro::util::VCBase64
