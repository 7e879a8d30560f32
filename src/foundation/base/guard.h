// For code that no exception may leave.
#pragma once

#include <exception>

#include "foundation/base/exception.h"
#include "foundation/base/pool.h"

namespace dovirederuro::base {

// Inside a catch block: logs `where` with the class and text of the exception being handled, at ERROR.
void LogCurrentException(const char* where) noexcept;

// Runs `body`. Answers false, after logging, when it threw.
bool Guarded(const char* where, auto&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    LogCurrentException(where);
    return false;
  }
}

// Guarded, in a pool of its own: the frame for anything that Windows, the host or another library calls.
bool GuardedInPool(const char* where, auto&& body) noexcept {
  return Guarded(where, [&] {
    PoolScope pool;
    body();
  });
}

// For failures that the process cannot outlive. Each logs a last line at FATAL and ends it.
namespace VCFatal {

[[noreturn]] void Abort(const char* where, const char* text) noexcept;
[[noreturn]] void OnException(const char* where, const IVCException& exception) noexcept;
[[noreturn]] void OnStdException(const char* where, const std::exception& exception) noexcept;
[[noreturn]] void OnOther(const char* where) noexcept;

// Answers what `body` answers; anything that it throws is fatal.
decltype(auto) Guard(const char* where, auto&& body) noexcept {
  try {
    return body();
  } catch (const IVCException& exception) {
    OnException(where, exception);
  } catch (const std::exception& exception) {
    OnStdException(where, exception);
  } catch (...) {
    OnOther(where);
  }
}

}  // namespace VCFatal
}  // namespace dovirederuro::base
