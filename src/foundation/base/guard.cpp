#include "foundation/base/guard.h"

namespace dovirederuro::base {

namespace VCLog = util::VCLog;

void LogCurrentException(const char* where) noexcept {
  try {
    throw;
  } catch (const IVCException& exception) {
    VCLog::Error("%s: %&: %@", where, exception, exception);
  } catch (const std::exception& exception) {
    VCLog::Error("%s: %&: %s", where, exception, exception);
  } catch (...) {
    VCLog::Error("%s: unknown exception", where);
  }
}

namespace VCFatal {

void Abort(const char* where, const char* text) noexcept {
  VCLog::Fatal("Fatal error in %s\n - %s", where, text);
  std::terminate();
}

void OnException(const char* where, const IVCException& exception) noexcept {
  const util::IVCStackTrace* trace = exception.GetStackTrace();
  VCLog::Fatal(trace ? "Fatal error in %s\n%&: %@\nTrace: %@" : "Fatal error in %s\n%&: %@", where, exception,
               exception.GetMessage(), trace);
  std::terminate();
}

void OnStdException(const char* where, const std::exception& exception) noexcept {
  VCLog::Fatal("Fatal error in %s\n%& - %s", where, exception, exception.what());
  std::terminate();
}

void OnOther(const char* where) noexcept {
  VCLog::Fatal("Fatal error in %s", where);
  std::terminate();
}

}  // namespace VCFatal
}  // namespace dovirederuro::base
