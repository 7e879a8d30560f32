#include "api/export_frame.h"

namespace tovi::api {
namespace {

void LogUnknownFailure(const Export& frame) {
  constexpr char kText[] = "Unknown Exception occured";
  if (frame.unknownLine) {
    VCLog::Error(frame.unknownLine, kText);
  } else {
    VCLog::Error("%s: %s", frame.name, kText);
  }
}

}  // namespace

int ReportFailure(const Export& frame) {
  int code = VantrellErrorCode_unknown;
  try {
    throw;
  } catch (const VantrellException& exception) {
    code = exception.GetErrorCode();
    if (frame.logsCodedFailures) VCLog::Error("%s: %s (%@)", frame.name, ErrorCodeName(code), exception);
  } catch (const IVCException& exception) {
    if (frame.logsMessages) {
      VCLog::Error("%s: %@", frame.name, exception);
    } else {
      LogUnknownFailure(frame);
    }
  } catch (...) {
    LogUnknownFailure(frame);
  }
  return frame.resultOfFailure(code);
}

}  // namespace tovi::api
