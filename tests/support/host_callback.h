#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "vantrell/vantrell.h"

namespace test {

// A text of the library's, copied. A null pointer becomes "(null)".
inline std::string TextOf(const char* text) { return text ? text : "(null)"; }

// One callback of a host-data record, served by any function object and recorded. The record's field stays null until a
// function is assigned, so a callback that starts without one must get it before set-up.
template <auto Field, typename = std::remove_reference_t<decltype(VantrellHostData().*Field)>>
class HostCallback;

template <auto Field, typename Result, typename... Args>
class HostCallback<Field, Result (*)(Args...)> {
 public:
  using Function = std::function<Result(Args...)>;

  explicit HostCallback(VantrellHostData& data) : m_data(data) { s_current = this; }
  HostCallback(const HostCallback&) = delete;

  void operator=(Function function) {
    m_function = std::move(function);
    m_data.*Field = m_function ? &Call : nullptr;
  }
  void Answer(Result result) {
    *this = [result](Args...) { return result; };
  }

  // The texts, numbers and flags among the arguments of each call so far, as in "com.example.a, Save, 1, 0".
  std::vector<std::string> calls;
  // False for a caller that times the calls, to which the record's cost does not belong.
  bool records = true;

 private:
  static Result Call(Args... args) {
    if (s_current->records) {
      std::string call;
      (Describe(call, args), ...);
      s_current->calls.push_back(call.empty() ? call : call.substr(2));
    }
    // A copy, so that the function may replace itself.
    return Function(s_current->m_function)(args...);
  }

  template <typename T>
  static void Describe(std::string& call, const T& value) {
    if constexpr (std::same_as<T, const char*>)
      call += ", " + TextOf(value);
    else if constexpr (std::integral<T> || std::is_enum_v<T>)
      call += ", " + std::to_string(value);
    else if constexpr (std::same_as<T, VantrellStateChangeData>)
      Describe(call, value.change);
  }

  static inline HostCallback* s_current;
  VantrellHostData& m_data;
  Function m_function;
};

}  // namespace test
