// The pattern that every request of an engine follows: find the caller's panel, build a command, hand it to the thread
// that must run it, and read the outcome. Requests are served one at a time. Everything here runs on a call thread of
// the RPC runtime, inside Serve.
//
//   void RpcGetSystemPath(InText engineId, InText pathType, OutText* result) {
//     Serve([&] { Write(Send<GetSystemPathCommand>(engineId, pathType), result); });
//   }
#pragma once

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "commands/html/command.h"
#include "platform/engine_rpc.h"
#include "ui/rpc/message_window.h"

namespace tovi::services::ui::html {

// What a command came to. One that never ran has no text, and its flag and its code read as failure.
struct Outcome {
  std::optional<std::string> text;
  bool flag = false;
  int code = VantrellErrorCode_internalError;
};

// Thrown by a procedure's body for a refusal that has logged itself: the call fails without another line.
struct RefusedCall {};

// Answers false, after logging, when `body` threw.
bool ServeInPool(const std::function<void()>& body) noexcept;

// The frame of a procedure. What `body` throws is logged, but for a RefusedCall, and reaches the engine as a failed
// call.
void Serve(const auto& body) {
  // Raising unwinds without destructors, so nothing that has one may be alive here.
  const bool served = ServeInPool(std::cref(body));
  if (!served) RpcRaiseException(RPC_S_CALL_FAILED);
}

void CopyResultToRpcBuffer(const std::optional<std::string>& text, OutText* result);
inline void Write(const Outcome& outcome, OutText* result) { CopyResultToRpcBuffer(outcome.text, result); }
inline void Write(const Outcome& outcome, byte* flag) { *flag = outcome.flag; }
inline void Write(const Outcome& outcome, LONG* code) { *code = outcome.code; }

// Runs `action` on this thread during a PanelVisit, if the caller has a panel. The first also serves one that is
// closing.
using PanelAction = std::function<void(IHtmlExtension&)>;
void WithPanel(const char* engineId, const PanelAction& action);
void WithOpenPanel(const char* engineId, const PanelAction& action);

// Builds a command for the caller's panel, unless that is closing, and has `runner` run it with the map's lock left.
// A runner returns when the command has run, or with false when it never will.
using CommandFactory = std::function<VCPtr<ICommand>(IHtmlExtension&)>;
using CommandRunner = bool (*)(ICommand&);
Outcome RunAndWait(const char* engineId, const CommandFactory& make, CommandRunner runner);

template <class Command>
Outcome RunWith(CommandRunner runner, const char* engineId, const auto&... inputs) {
  return RunAndWait(
      engineId, [&](IHtmlExtension& panel) { return Make<Command>(&panel, inputs...); }, runner);
}

// Has the UI thread run the command, and waits for it.
template <class Command>
Outcome Send(const char* engineId, const auto&... inputs) {
  return RunWith<Command>(SendCommand, engineId, inputs...);
}

// What an input of a posted command holds while it waits.
inline size_t BytesOf(const char* text) { return text ? std::strlen(text) : 0; }
inline size_t BytesOf(const std::string& text) { return text.size(); }
template <class Number>
requires std::is_arithmetic_v<Number> size_t BytesOf(Number) { return sizeof(Number); }

// Has the UI thread run the command later, within the page's share. The outcome's code only tells whether it is on
// its way.
template <class Command>
Outcome Post(const char* engineId, const auto&... inputs) {
  Outcome outcome;
  WithOpenPanel(engineId, [&](IHtmlExtension& panel) {
    if (PostPagesCommand(Make<Command>(&panel, inputs...), (BytesOf(inputs) + ... + 0)))
      outcome.code = VantrellErrorCode_success;
  });
  return outcome;
}

// Appends a script to the process's queue. Its result reaches the engine later, under the request's id.
void EnqueueScript(const char* engineId, const std::string& script, const std::string& requestId);

// Marks the caller's panel as closing and has the UI thread unload it.
void ClosePanel(const char* engineId);

}  // namespace tovi::services::ui::html
