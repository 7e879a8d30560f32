// The stand-in's own side of IStandIn. Each DLL has its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#define STANDIN_API extern "C" __declspec(dllexport)

namespace standin {

struct Answer {
  int status = 0;
  std::optional<std::string> text;
};

inline std::string Describe(const char* text) { return text ? text : "null"; }
inline std::string Describe(int number) { return std::to_string(number); }

int EnterDescribed(const char* function, const std::vector<std::string>& arguments);

// The first statement of a function: records the call, waits while it is blocked, and answers its refusal or 0.
int Enter(const char* function, const auto&... arguments) { return EnterDescribed(function, {Describe(arguments)...}); }

// What the test has set for the subject, or else a success with `madeUpText`.
Answer AnswerTo(const std::string& subject, std::optional<std::string> madeUpText = std::nullopt);

// Runs `answer` on the stand-in's own thread, after those before it.
void Later(std::function<void()> answer);

}  // namespace standin
