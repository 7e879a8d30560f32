#pragma once

#include <windows.h>

#include <gmock/gmock.h>

#include <functional>

#include "support/page.h"
#include "support/test_host.h"

namespace test {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class PanelFixture : public testing::Test {
 protected:
  // Sets the library up with a test page for each id.
  void Start(std::initializer_list<const char*> ids = {}) {
    for (const char* id : ids) host.Install(PageManifest(id));
    ASSERT_EQ(host.Setup(), 0);
    m_unloaded = &host.Listen("com.corlo.tovi.events.ExtensionUnloaded");
  }

  // The unloads announced so far, each as "<id> <closing type>".
  std::vector<std::string> Unloads() const {
    std::vector<std::string> unloads;
    for (const HostEvent& event : *m_unloaded)
      unloads.push_back(Between(event.data, "<Id>", "<") + ' ' + Between(event.data, "<ClosingType>", "<"));
    return unloads;
  }

  std::vector<std::string> WaitForUnloads(size_t count) const {
    EXPECT_TRUE(PumpUntil([&] { return m_unloaded->size() >= count; }));
    PumpPending();
    return Unloads();
  }

  // Waits, without taking it, until an engine's call is at this thread's door.
  static bool WaitForRequest(UINT kind = QS_SENDMESSAGE) {
    return MsgWaitForMultipleObjectsEx(0, nullptr, kPatience.count(), kind, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
  }

  // Serves the engines' calls that wait at this thread, and nothing that is posted to it, until `condition` holds.
  static bool ServeCallsUntil(const std::function<bool()>& condition) {
    for (auto left = kPatience.count(); left > 0 && !condition(); left -= 5) {
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_SENDMESSAGE, 0);
    }
    return condition();
  }

  // Waits for an order without serving the library's messages.
  static bool FinishesWithoutTheHost(const Page& page, int order) {
    for (auto left = kPatience.count(); left > 0 && !page.HasFinished(order); left -= 5) Sleep(5);
    return page.HasFinished(order);
  }

  static HWND AnyMessageWindow() {
    return FindWindowExW(HWND_MESSAGE, nullptr, L"tovi.services.ui.html.MessageHwndClassName", nullptr);
  }

  // The class names of the content views that have not been moved into a panel's window.
  static std::vector<std::string> LooseContentViews() {
    std::vector<std::string> names;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
      char name[64];
      if (GetClassNameA(window, name, sizeof(name)) == 36 && name[8] == '-') names.push_back(name);
    }
    return names;
  }

  TestHost host;

 private:
  static std::string Between(const std::string& text, const std::string& before, const std::string& after) {
    const size_t start = text.find(before) + before.size();
    return text.substr(start, text.find(after, start) - start);
  }

  const std::vector<HostEvent>* m_unloaded = nullptr;
};

}  // namespace test
