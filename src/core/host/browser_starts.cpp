#include "core/host/browser_starts.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "core/host/refusal_log.h"
#include "core/host/request_limits.h"
#include "foundation/base/win32.h"
#include "foundation/thread/mutex.h"

namespace tovi {
namespace {

class BrowserStarts final : public IBrowserStarts {
 public:
  bool Take(std::string_view extensionId) override {
    const ULONGLONG now = GetTickCount64();
    const std::scoped_lock lock(m_lock);
    // An extension whose starts have all passed out of the period is forgotten, and its run of refusals logged.
    for (auto entry = m_extensions.begin(); entry != m_extensions.end();) {
      std::deque<ULONGLONG>& starts = entry->second.starts;
      while (!starts.empty() && now - starts.front() >= limits::kBrowserStartPeriodMs) starts.pop_front();
      entry = starts.empty() ? m_extensions.erase(entry) : std::next(entry);
    }
    Extension& extension = m_extensions.try_emplace(std::string(extensionId)).first->second;
    if (extension.starts.size() >= limits::kBrowserStartsPerExtension) {
      extension.refusals.Refuse("%s has started %d browsers within %d s, as many as an extension may; refused",
                                extensionId, limits::kBrowserStartsPerExtension, limits::kBrowserStartPeriodMs / 1000);
      return false;
    }
    extension.refusals.EndRun();
    extension.starts.push_back(now);
    return true;
  }

 private:
  struct Extension {
    std::deque<ULONGLONG> starts;  // Within the period, oldest first.
    RefusalLog refusals;
  };

  Mutex m_lock;
  std::map<std::string, Extension, std::less<>> m_extensions;
};

}  // namespace

VCPtr<IBrowserStarts> CreateBrowserStarts() { return Make<BrowserStarts>(); }

}  // namespace tovi
