/*
 * Sorts the exception being handled into a logged error code and text for the frames in
 * script_frame.h.
 */
#include "commands/html/script_frame.h"

#include "core/service/enum_names.h"
#include "core/service/vantrell_exception.h"

namespace tovi::services::ui::html {

FailureAnswer LogFailure(const char* function) {
  try {
    // Rethrows the current exception to find its type; with none being handled, this would
    // terminate the process.
    throw;
  } catch (const VantrellException& exception) {
    const char* name = ErrorCodeName(exception.GetErrorCode());
    VCLog::Error("%s: %s (%@)", function, name, exception);
    return {exception.GetErrorCode(), name};
  } catch (...) {
    const char* text = "Unknown Exception occured";
    VCLog::Error("%s: %s", function, text);
    return {VantrellErrorCode_unknown, text};
  }
}

}  // namespace tovi::services::ui::html
