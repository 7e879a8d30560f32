#include "ui/window/destruction_watch.h"

#include <utility>
#include <vector>

#include "foundation/foundation.h"

namespace tovi::services::ui::window {
namespace {

// The hook is there while there are watches: it costs the thread a call for each window that is made, moved, activated
// or destroyed.
struct Watches {
  HHOOK hook = nullptr;
  std::vector<DestructionWatch*> all;
};

Watches& GetWatches() {
  static Watches s_watches;
  return s_watches;
}

// Whether `window` is `ancestor` or lies within it. IsChild would not see through a pop-up that has been given a
// parent, as a content view is.
bool IsWithin(HWND window, HWND ancestor) {
  for (HWND next = window; next; next = GetAncestor(next, GA_PARENT)) {
    if (next == ancestor) return true;
  }
  return false;
}

}  // namespace

DestructionWatch::DestructionWatch(HWND window) : m_window(window) {
  Watches& watches = GetWatches();
  if (!watches.hook) watches.hook = SetWindowsHookExW(WH_CBT, OnCbtEvent, nullptr, GetCurrentThreadId());
  if (!watches.hook) VCLog::Error("DestructionWatch: no CBT hook, error %d", GetLastError());
  watches.all.push_back(this);
}

DestructionWatch::~DestructionWatch() {
  Watches& watches = GetWatches();
  std::erase(watches.all, this);
  if (watches.all.empty() && watches.hook) UnhookWindowsHookEx(std::exchange(watches.hook, nullptr));
}

bool DestructionWatch::IsForged(UINT message) const {
  return (message == WM_DESTROY || message == WM_NCDESTROY) && !m_begun && GetWatches().hook;
}

LRESULT CALLBACK DestructionWatch::OnCbtEvent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) {
    const auto destroyed = reinterpret_cast<HWND>(wParam);
    for (DestructionWatch* watch : GetWatches().all) {
      if (IsWithin(watch->m_window, destroyed)) watch->m_begun = true;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tovi::services::ui::window
