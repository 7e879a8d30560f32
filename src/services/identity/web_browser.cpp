#include "services/identity/web_browser.h"

#include "foundation/base/win32.h"
// Needs windows.h before it.
#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "core/host/url.h"

namespace tovi::vantrell::util {
namespace {

bool IsWebAddress(std::string_view url) {
  constexpr std::string_view kBeginnings[] = {"http://", "https://", "mailto:"};
  return std::ranges::any_of(kBeginnings, [&](std::string_view beginning) {
    return url.size() > beginning.size() && _strnicmp(url.data(), beginning.data(), beginning.size()) == 0;
  });
}

class OpenInWebBrowserTask final : public ITask {
 public:
  OpenInWebBrowserTask(std::string_view url, std::function<void()> afterwards)
      : m_url(UrlAsArgument(url)), m_afterwards(std::move(afterwards)) {}

  void Run() override {
    constexpr int kLastErrorCode = 32;
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", m_url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= kLastErrorCode)
      VCLog::Error("OpenInWebBrowserTask ShellExecuteA invocation failed - error code:%d", result);
    if (m_afterwards) m_afterwards();
  }

 private:
  const std::wstring m_url;
  const std::function<void()> m_afterwards;
};

}  // namespace

bool OpenInWebBrowser(IAsyncEventManager& taskQueue, std::string_view url, std::function<void()> afterwards) {
  if (IsWebAddress(url)) return taskQueue.PostTask(Make<OpenInWebBrowserTask>(url, std::move(afterwards)));
  // What follows the scheme may be a token.
  const size_t colon = url.find(':');
  VCLog::Error("OpenInWebBrowser refused an address that is not http, https or mailto (scheme '%s')",
               url.substr(0, colon == url.npos ? 0 : colon));
  return false;
}

}  // namespace tovi::vantrell::util
