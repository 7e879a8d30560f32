/*
 * Translates between paths on disk and the URIs of the Manifest. Files found on disk are encoded
 * with PercentEncodeUri; signed URIs first have their entities turned into %xx. PercentDecodeUri
 * then brings both to a form that can be compared, so differences in spelling, such as %2F and
 * %2f, do not matter.
 */
#include "signing/package_uri.h"

#include <algorithm>
#include <charconv>

#include "signing/signature_text.h"

namespace tovi::signing {
namespace {

struct Entity {
  std::string_view form, percentForm;
};

constexpr Entity kEntities[] = {
    {"& #34;", "%22"}, {"&quot;", "%22"}, {"&34;", "%22"},  //
    {"& #39;", "%27"}, {"&apos;", "%27"}, {"&39;", "%27"},  //
    {"& #38;", "%26"}, {"&amp;", "%26"},  {"&38;", "%26"},  //
    {"& #60;", "%3C"}, {"&lt;", "%3C"},   {"&60;", "%3C"},  //
    {"& #62;", "%3E"}, {"&gt;", "%3E"},   {"&62;", "%3E"},
};

bool IsWrittenPlain(unsigned char c) {
  // The ranges are spelled out because isalnum depends on the locale. The slash stays plain as the
  // separator.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~' || c == '/';
}

bool ParseHexByte(std::string_view digits, unsigned char& byte) {
  const char* end = digits.data() + digits.size();
  // from_chars stops at the first character that is no digit, so "4g" fails on the end and a
  // cut-off "4" on the size.
  return digits.size() == 2 && std::from_chars(digits.data(), end, byte, 16).ptr == end;
}

}  // namespace

std::string PercentEncodeUri(std::wstring_view relativePath) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string uri;
  // The conversion drops the high byte: U+0141 is written as "A", and U+00E9 as "%e9".
  for (const unsigned char byte : relativePath) {
    if (IsWrittenPlain(byte)) {
      uri += byte;
    } else {
      uri += {'%', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  return uri;
}

std::wstring PercentDecodeUri(std::string_view uri) {
  std::wstring decoded;
  for (size_t i = 0; i < uri.size(); ++i) {
    // A "%" without two hex digits after it is kept as it stands.
    if (unsigned char byte = 0; uri[i] == '%' && ParseHexByte(uri.substr(i + 1, 2), byte)) {
      decoded += byte;
      i += 2;
    } else {
      // The signed char extends the sign: a raw byte E9 becomes U+FFE9, while "%e9" becomes
      // U+00E9.
      decoded += static_cast<wchar_t>(static_cast<signed char>(uri[i]));
    }
  }
  return decoded;
}

std::string EntitiesToPercentEncoding(std::string_view text) {
  std::string result;
  for (size_t start; (start = text.find('&')) != text.npos;) {
    result += text.substr(0, start);
    text.remove_prefix(start);
    const auto found = std::ranges::find_if(kEntities, [&](const Entity& row) { return text.starts_with(row.form); });
    // An ampersand that starts no known form passes through alone, which also moves the loop on.
    const Entity entity = found == std::end(kEntities) ? Entity{"&", "&"} : *found;
    result += entity.percentForm;
    // What has been replaced is not looked at again, so "&amp;lt;" gives "%26lt;" and not "%3C".
    text.remove_prefix(entity.form.size());
  }
  result += text;
  return result;
}

bool IsNeverListed(std::string_view uri) {
  // Asked for signed entries and for files on disk alike; on one side only, the leftovers would
  // break the one-to-one match.
  return Contains(uri, ".DS_Store") || Contains(uri, "Thumbs.db") || Contains(uri, "desktop.ini") ||
         uri.starts_with("__MACOSX");
}

}  // namespace tovi::signing
