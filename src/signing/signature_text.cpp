/*
 * Picks the parts of a signature out of its text by searching for literal tags, without an XML
 * parser, so a tag spelled differently is not found. Functions that return string_view point into
 * the caller's text, which must outlive the result; those that change the text return a new
 * string.
 */
#include "signing/signature_text.h"

#include <openssl/evp.h>

#include "signing/openssl.h"

namespace tovi::signing {

std::string_view ExtractBetweenTags(std::string_view text, std::string_view open, std::string_view close) {
  // A missing open tag leaves the start where it is, and a missing close tag leaves the end, so
  // with neither the whole text comes back.
  if (const size_t start = text.find(open); start != text.npos) text.remove_prefix(start + open.size());
  return text.substr(0, text.find(close));
}

std::vector<std::string_view> SplitAtTag(std::string_view text, std::string_view close) {
  std::vector<std::string_view> pieces;
  // Text after the last close tag is dropped: "a</R>b</R>c" split at "</R>" gives "a" and "b".
  for (size_t end; (end = text.find(close)) != text.npos; text.remove_prefix(end + close.size()))
    pieces.push_back(text.substr(0, end));
  return pieces;
}

std::string_view ExtractAttributeValue(std::string_view text, std::string_view name) {
  const std::string open = std::string(name) + "=\"";
  // Without this test a missing attribute would yield everything up to the first quote.
  return Contains(text, open) ? ExtractBetweenTags(text, open, "\"") : std::string_view();
}

std::string StripLineBreaks(std::string_view text) {
  std::string stripped(text);
  std::erase_if(stripped, [](char c) { return c == '\r' || c == '\n'; });
  return stripped;
}

std::string NormalizeLineBreaks(std::string_view text) {
  std::string normalized;
  normalized.reserve(text.size());
  // Skips only the carriage return. The line feed stays at the front of the text and is copied
  // with the next piece; a lone carriage return is kept.
  for (size_t pair; (pair = text.find("\r\n")) != text.npos; text.remove_prefix(pair + 1))
    normalized += text.substr(0, pair);
  normalized += text;
  return normalized;
}

std::string Base64Decode(std::string_view text) {
  // OpenSSL's and not VCBase64's lenient decoder: a garbled value must fail verification, not be read around.
  const Owned<EVP_ENCODE_CTX, EVP_ENCODE_CTX_free> decoder(Checked(EVP_ENCODE_CTX_new()));
  // Decoding never yields more bytes than there are characters, so this is room enough.
  std::string bytes(text.size(), '\0');
  int size = 0;
  int tailSize = 0;
  EVP_DecodeInit(decoder.get());
  // Only a negative result is an error; EVP_DecodeUpdate answers 0 when the data has ended, as
  // after padding.
  if (EVP_DecodeUpdate(decoder.get(), BytesOf(bytes), &size, BytesOf(text), text.size()) < 0 ||
      EVP_DecodeFinal(decoder.get(), BytesOf(bytes) + size, &tailSize) < 0) {
    // Callers cannot tell this from an empty value.
    return {};
  }
  bytes.resize(size + tailSize);
  return bytes;
}

std::string_view ExtractSignatureValue(std::string_view signatureText) {
  return ExtractBetweenTags(signatureText, kSignatureValueOpen, kSignatureValueClose);
}

std::string_view ExtractSignedInfo(std::string_view signatureText) {
  return ExtractBetweenTags(signatureText, "<SignedInfo>", "</SignedInfo>");
}

bool IsRsaSha1SignatureMethod(std::string_view signatureText) {
  // Compared character for character, so another order or spacing of the same element answers
  // false.
  return Contains(ExtractSignedInfo(signatureText),
                  R"(<SignatureMethod Algorithm="http://www.w3.org/TR/xmldsig-core#rsa-sha1"/>)");
}

}  // namespace tovi::signing
