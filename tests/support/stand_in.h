#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/stand_in.h"

namespace test {

inline constexpr wchar_t kIdentityLibrary[] = L"OLKLib.dll";
inline constexpr wchar_t kControlLibrary[] = L"BorvixControl.dll";
inline constexpr wchar_t kMessageLibrary[] = L"BorvixMessage5.dll";
inline constexpr wchar_t kAnalyticsLibrary[] = L"Vostrel.dll";

// Directs a connected service's stand-in and records its calls. It is back to normal, and idle, when this object goes.
//
//   StandIn identity{kIdentityLibrary};
//   identity->Refuse("OLK_fetchAccounts", 7);
class StandIn {
 public:
  explicit StandIn(const wchar_t* library);
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  standin::IStandIn* operator->() const { return m_standIn; }

  // The calls so far that begin with `prefix`.
  std::vector<std::string> Calls(std::string_view prefix = {}) const;
  // Both pump messages, and throw when they run out of patience. The second lets held answers go, and returns when all
  // that they have caused on this thread is done.
  void WaitForCall(std::string_view prefix) const;
  void Settle() const;

 private:
  standin::IStandIn* m_standIn;
};

// Plays the background service application, which answers a request for the proxy's settings with `response`.
void PlayBackgroundService(const StandIn& controller, const StandIn& dispatcher, const std::string& response);
// The texts go into the XML as they are.
std::string ProxyResponse(const std::string& userName, const std::string& password);

}  // namespace test
