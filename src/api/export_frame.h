// The frame around every export: a pool, the log lines, the set-up test, and exceptions turned into results.
#pragma once

#include <concepts>

#include "api/running.h"
#include "core/service/enum_names.h"
#include "core/service/vantrell_exception.h"

namespace tovi::api {

// What one export's frame has of its own.
struct Export {
  const char* name;
  LogLevel level = LogLevel::kInfo;  // Of the next two lines, which may be null.
  const char* entryLine = nullptr;
  const char* returnLine = nullptr;  // Gets the name of the result.

  // In place of "<name>: %s", for an exception without a code.
  const char* unknownLine = nullptr;
  // Logs such an exception's own message when it has one.
  bool logsMessages = false;
  bool logsCodedFailures = true;
  // The result for a failure's VantrellErrorCode.
  int (*resultOfFailure)(int code) = [](int code) { return code; };
};

// Inside a catch block: logs the exception being handled and answers the export's result for it.
int ReportFailure(const Export& frame);

// Answers what `body` answers. A body that takes the runtime runs only after set-up, and the runtime outlasts it even
// when the host terminates from inside a callback.
template <class Body>
int RunExport(const Export& frame, const Body& body, const auto&... entryArguments) noexcept {
  int result = frame.resultOfFailure(VantrellErrorCode_unknown);
  GuardedInPool(frame.name, [&] {
    if (frame.entryLine) VCLog::Log(frame.level, frame.entryLine, entryArguments...);
    try {
      if constexpr (std::invocable<Body, IVantrell&>) {
        result = body(*RunningRuntime());
      } else {
        result = body();
      }
    } catch (...) {
      result = ReportFailure(frame);
    }
    if (frame.returnLine) VCLog::Log(frame.level, frame.returnLine, ErrorCodeName(result));
  });
  return result;
}

template <class T>
T* Required(T* argument) {
  ThrowUnless(argument != nullptr, VantrellErrorCode_invalidParam, "Invalid Input Params");
  return argument;
}

}  // namespace tovi::api
