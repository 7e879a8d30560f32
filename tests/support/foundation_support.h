// For tests that link the product's code. It is a header alone, because the support library links none of that.
#pragma once

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/base/win32.h"
#include "foundation/foundation.h"

namespace test {

// Runs each test in a pool, which ends before the next test begins.
class PooledTest : public testing::Test {
  tovi::PoolScope m_pool;
};

inline tovi::IVCString* Str(std::string_view utf8) { return tovi::VCString::FromUTF8(utf8); }

// The description as UTF-8, "(null)" for null.
inline std::string Text(const tovi::IVCType* object) { return tovi::VCString::FormatRef("%@", object)->ToUTF8(); }

inline std::vector<std::string> Texts(const tovi::IVCCollection* collection) {
  std::vector<std::string> texts;
  for (const tovi::IVCType* object : tovi::Each(collection)) texts.push_back(Text(object));
  return texts;
}

// Matches a function that throws exactly this class: EXPECT_THAT([&] { ... }, Raises<VCIllegalState>("Closed")).
template <class Exception>
auto Raises(testing::Matcher<std::string> message = testing::_) {
  const auto outcome = [](const auto& function) -> std::pair<std::string, std::string> {
    try {
      function();
      return {"no exception", ""};
    } catch (const tovi::IVCException& exception) {
      return {typeid(exception).name(), Text(exception.GetMessage())};
    }
  };
  return testing::ResultOf(outcome, testing::Pair(typeid(Exception).name(), message));
}

// Stands in for the process log while it lives, and keeps every line as "LEVEL message".
class CapturedLog {
 public:
  CapturedLog() { tovi::VCLog::SetLog(m_sink); }
  CapturedLog(const CapturedLog&) = delete;
  ~CapturedLog() { tovi::VCLog::SetLog(m_previous); }

  std::vector<std::string> Lines() const {
    const std::lock_guard lock(m_sink->m_mutex);
    return m_sink->m_lines;
  }

 private:
  struct Sink : dovirederuro::impl::AbstractLog {
    Sink() { SetLevel(tovi::LogLevel::kAll); }

    void LogV(tovi::LogLevel level, const char* format, tovi::FormatArguments arguments) override {
      const std::string message = tovi::VCString::FormatV(format, arguments)->ToUTF8();
      const std::lock_guard lock(m_mutex);
      m_lines.push_back(tovi::VCLog::LevelName(level) + (" " + message));
    }

    std::mutex m_mutex;
    std::vector<std::string> m_lines;
  };

  const tovi::VCPtr<tovi::IVCLog> m_previous = tovi::VCLog::GetLog();
  const tovi::VCPtr<Sink> m_sink = tovi::Make<Sink>();
};

}  // namespace test
