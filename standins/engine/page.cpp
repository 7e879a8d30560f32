#include "page.h"

#include <cmath>
#include <string_view>

#include "call_clock.h"
#include "page_file.h"
#include "rpc_client.h"
#include "utf.h"

namespace engine {
namespace {

using script::Arguments;
using script::Value;
using Clock = std::chrono::steady_clock;

std::string PageApi() {
  const HRSRC resource = FindResource(nullptr, TEXT("PAGE_API"), RT_RCDATA);
  return {static_cast<const char*>(LockResource(LoadResource(nullptr, resource))), SizeofResource(nullptr, resource)};
}

std::string WholeNumber(double value) { return std::to_string(std::llround(value)); }

// The bytes that a Base64 code stands for, skipping what is not of its alphabet.
std::string DecodeBase64(const std::string& code) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned bits = 0, count = 0;
  for (const char digit : code) {
    const size_t value = kAlphabet.find(digit);
    if (value == std::string_view::npos) continue;
    bits = (bits << 6 | value) & 0xFFFF;
    if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  return bytes;
}

}  // namespace

Page::Page(std::vector<std::string> commandLine, Canvas& canvas)
    : m_commandLine(std::move(commandLine)), m_canvas(canvas) {}

void Page::Run() {
  BindToLibrary(m_commandLine[kLibraryProcessId]);
  script::Host host;
  DefineNatives(host);
  host.Evaluate(PageApi());
  ShowingErrors([&] {
    const PageFile file = ReadPageFile(script::Widen(m_commandLine[kPagePath]));
    m_canvas.SetTitle(file.title);
    for (const std::string& source : file.scripts) ShowingErrors([&] { host.Evaluate(source); });
  });
  CallProcedure("RpcInitContent", {m_commandLine[kEngineId]});
  for (;;) {
    const Call call = WaitForCall();
    ShowingErrors([&] { host.Call(call.function, call.arguments); });
  }
}

void Page::Post(std::string function, Arguments arguments, std::chrono::milliseconds delay) {
  {
    const std::lock_guard lock(m_mutex);
    m_calls.emplace(Clock::now() + delay, Call{std::move(function), std::move(arguments)});
  }
  m_posted.notify_one();
}

void Page::DefineNatives(script::Host& host) {
  host.Define("nativeField", [this](const Arguments& arguments) {
    const size_t index = std::stoul(arguments.at(0).value());
    return index < m_commandLine.size() ? Value(m_commandLine[index]) : std::nullopt;
  });
  host.Define("nativeCall", [](const Arguments& arguments) {
    const std::string& procedure = arguments.at(0).value();
    return CallProcedure(procedure, {arguments.begin() + 1, arguments.end()});
  });
  host.Define("nativePrint", [this](const Arguments& arguments) {
    m_canvas.AddLine(arguments.at(0).value());
    return Value();
  });
  host.Define("nativeLastCallMicroseconds",
              [](const Arguments&) { return Value(WholeNumber(LastCallMicroseconds())); });
  host.Define("nativeLastTextMicroseconds",
              [](const Arguments&) { return Value(WholeNumber(LastTextMicroseconds())); });
  // The text is taken as UTF-8, as every text from the engine is: what is not UTF-8 becomes U+FFFD.
  host.Define("nativeDecodeBase64",
              [](const Arguments& arguments) { return Value(DecodeBase64(arguments.at(0).value())); });
  host.Define("nativeStartTimer", [this](const Arguments& arguments) {
    Post("onNativeTimer", {arguments.at(0)}, std::chrono::milliseconds(std::stol(arguments.at(1).value())));
    return Value();
  });
}

Page::Call Page::WaitForCall() {
  std::unique_lock lock(m_mutex);
  m_posted.wait(lock, [&] { return !m_calls.empty(); });
  while (m_calls.begin()->first > Clock::now()) m_posted.wait_until(lock, m_calls.begin()->first);
  return std::move(m_calls.extract(m_calls.begin()).mapped());
}

void Page::ShowingErrors(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    m_canvas.AddLine(std::string("Error: ") + error.what());
  }
}

}  // namespace engine
