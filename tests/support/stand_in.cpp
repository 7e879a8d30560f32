#include "support/stand_in.h"

#include <windows.h>

#include <bit>
#include <stdexcept>

#include "support/message_loop.h"

namespace test {

StandIn::StandIn(const wchar_t* library) {
  const auto get = std::bit_cast<decltype(&GetStandIn)>(GetProcAddress(LoadLibraryW(library), "GetStandIn"));
  if (!get) throw std::runtime_error("The stand-in has not been built");
  m_standIn = get();
  m_standIn->Reset(true);
}

StandIn::~StandIn() {
  m_standIn->Reset(false);
  while (!m_standIn->IsIdle()) Sleep(1);
}

std::vector<std::string> StandIn::Calls(std::string_view prefix) const {
  using List = std::vector<std::string>;
  List calls;
  m_standIn->ListCalls([](const char* call, void* list) { static_cast<List*>(list)->push_back(call); }, &calls);
  std::erase_if(calls, [&](const std::string& call) { return !call.starts_with(prefix); });
  return calls;
}

void StandIn::WaitForCall(std::string_view prefix) const {
  if (!PumpUntil([&] { return !Calls(prefix).empty(); })) throw std::runtime_error("No call of " + std::string(prefix));
}

void StandIn::Settle() const {
  m_standIn->HoldAnswers(false);
  if (!PumpUntil([&] { return m_standIn->IsIdle(); })) throw std::runtime_error("The stand-in is still answering");
  PumpPending();
}

void PlayBackgroundService(const StandIn& controller, const StandIn& dispatcher, const std::string& response) {
  controller->SetAnswer("IsAppRunning", 0, "zezizerezuvuvudorav");
  dispatcher->SetAnswer("borvix.SuiteMessage.qorv.app.ProxySettingsRequest", 0, response.c_str());
}

std::string ProxyResponse(const std::string& userName, const std::string& password) {
  return "<response><preferences><proxyuser>" + userName + "</proxyuser><proxypassword>" + password +
         "</proxypassword></preferences></response>";
}

}  // namespace test
