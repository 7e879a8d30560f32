// The frame around each function of VantrellClassJS, which turns a failure into a log line and an answer.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/data/json.h"
#include "foundation/foundation.h"

namespace tovi::services::ui::html {

struct FailureAnswer {
  int code;
  const char* text;
};

// Inside a catch block.
FailureAnswer LogFailure(const char* function);

int AnswerCode(const char* function, auto&& body) {
  try {
    return body();
  } catch (...) {
    return LogFailure(function).code;
  }
}

// `body` answers a string, or its UTF-8. A function with a `failureText` answers that whatever went wrong.
std::string AnswerText(const char* function, auto&& body, const char* failureText = nullptr) {
  try {
    if constexpr (std::is_same_v<decltype(body()), std::string>)
      return body();
    else
      return NotNull(body())->ToUTF8();
  } catch (...) {
    const FailureAnswer failure = LogFailure(function);
    return failureText ? failureText : failure.text;
  }
}

// `body` answers a list or a map.
std::string AnswerJson(const char* function, auto&& body) {
  return AnswerText(function, [&] { return VCJSON::Serialize(body()); });
}

inline IVCString* String(std::string_view text) { return VCString::FromUTF8(text); }

}  // namespace tovi::services::ui::html
