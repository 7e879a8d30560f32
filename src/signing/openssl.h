// Where standard strings meet OpenSSL's calls.
#pragma once

#include <openssl/err.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/foundation.h"

namespace tovi::signing {

inline const unsigned char* BytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
inline unsigned char* BytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// A failed OpenSSL call, with the reasons that OpenSSL gives.
class OpenSslError : public std::runtime_error {
  using runtime_error::runtime_error;
};

// Takes the reasons that OpenSSL has queued for this thread.
[[noreturn]] inline void ThrowOpenSslError() {
  std::string reasons;
  while (const unsigned long code = ERR_get_error()) {
    char reason[256];
    ERR_error_string_n(code, reason, sizeof reason);
    reasons += (reasons.empty() ? "" : "; ") + std::string(reason);
  }
  throw OpenSslError(reasons.empty() ? "an OpenSSL call failed and gave no reason" : reasons);
}

// The result of a call that fails with zero or null.
template <class Result>
Result Checked(Result result) {
  if (!result) ThrowOpenSslError();
  return result;
}

// A new object from one of the d2i functions, or null.
template <class T>
T* DecodeDer(T* (*decode)(T**, const unsigned char**, long), std::string_view der) {
  const unsigned char* bytes = BytesOf(der);
  return decode(nullptr, &bytes, der.size());
}

}  // namespace tovi::signing
