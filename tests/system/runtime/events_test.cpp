#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "support/test_host.h"

namespace test {
namespace {

using namespace testing;

TEST(Events, FromAnyThreadArriveInOrderOnTheUiThread) {
  constexpr int kThreads = 4, kEventsEach = 500;
  struct Heard {
    DWORD uiThread = GetCurrentThreadId();
    std::map<std::string, int> next;
    int count = 0;
  } heard;
  const auto listener = [](const VantrellEvent* event, void* context) {
    Heard& heard = *static_cast<Heard*>(context);
    EXPECT_EQ(GetCurrentThreadId(), heard.uiThread);
    EXPECT_EQ(event->data, std::to_string(heard.next[event->extensionId]++));
    ++heard.count;
  };
  TestHost host;
  ASSERT_EQ(host.Setup(), 0);
  ASSERT_EQ(VantrellAddEventListener("count", listener, &heard), 0);

  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([sender = std::to_string(t)] {
      for (int i = 0; i < kEventsEach; ++i)
        EXPECT_EQ(TestHost::Dispatch("count", std::to_string(i).c_str(), sender.c_str()), 0);
    });
  }
  EXPECT_TRUE(PumpUntil([&] { return heard.count == kThreads * kEventsEach; }));

  ASSERT_EQ(VantrellRemoveEventListener("count", listener, &heard), 0);
  const auto& later = host.Listen("count");
  host.Dispatch("count");
  EXPECT_THAT(later, IsEmpty()) << "delivered inside the dispatching call";
  EXPECT_TRUE(PumpUntil([&] { return !later.empty(); }));
  EXPECT_EQ(heard.count, kThreads * kEventsEach);
}

TEST(Events, OtherThreadsMayGoOnDispatchingWhileTheLibraryStopsAndStarts) {
  TestHost host;
  host.registry.Set(host.kPreferencesKey, L"LogLevel", L"0");
  std::atomic<int> refused = 0;
  std::vector<std::jthread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&](std::stop_token stop) {
      while (!stop.stop_requested()) refused += TestHost::Dispatch("noise");
    });
  }

  for (int round = 0; round < 15; ++round) {
    ASSERT_EQ(host.Setup(), 0);
    const auto& noise = host.Listen("noise");
    ASSERT_TRUE(PumpUntil([&] { return !noise.empty(); }));
    ASSERT_EQ(VantrellTerminate(), 0);
    ASSERT_EQ(FindWindowW(L"VantrellDummyWindowClass", nullptr), nullptr);
    ASSERT_TRUE(PumpUntil([&, before = refused.load()] { return refused > before; }));
  }
}

TEST(Events, FlyoutNoticesNameTheirExtension) {
  TestHost host;
  ASSERT_EQ(host.Setup(), 0);
  const auto& opened = host.Listen("com.corlo.tovi.events.flyoutMenuOpened");
  const auto& closed = host.Listen("com.corlo.tovi.events.flyoutMenuClosed");

  EXPECT_EQ(VantrellFlyoutMenuOpened("a"), 0);
  EXPECT_EQ(VantrellFlyoutMenuClosed("b"), 0);
  PumpPending();

  EXPECT_THAT(opened, ElementsAre(FieldsAre(_, "TOVI", "a", "")));
  EXPECT_THAT(closed, ElementsAre(FieldsAre(_, "TOVI", "b", "")));
}

TEST(StateChange, OnlyAValidChangeOfTheWholeHostBecomesAnEvent) {
  TestHost host;
  host.Install(Manifest("idle"));
  ASSERT_EQ(host.Setup(), 0);
  const auto& events = host.Listen("keyForAllEvents");
  const VantrellSkinInfo colourless{};
  const struct {
    const char* extensionId;
    VantrellStateChangeData change;
    int code;
    const char* event;
  } cases[] = {
      {nullptr, {VantrellGoOffline, 0, nullptr}, 0, "com.corlo.tovi.events.AppOffline"},
      {"nobody", {VantrellGoOnline, 0, nullptr}, 0, "com.corlo.tovi.events.AppOnline"},
      {nullptr, {VantrellReskin, 0, &host.skin}, 0, "com.corlo.tovi.events.ThemeColorChanged"},
      {nullptr, {VantrellReskin, 0, &colourless}, 24, nullptr},
      {nullptr, {VantrellReskin, 0, nullptr}, 24, nullptr},
      {nullptr, {VantrellStateChange(7), 0, nullptr}, 24, nullptr},
      {nullptr, {VantrellGetFocus, 0, nullptr}, 0, nullptr},
      {"nobody", {VantrellGetFocus, 0, nullptr}, 22, nullptr},
      {"idle", {VantrellLoseFocus, 0, nullptr}, 28, nullptr},
  };
  std::vector<HostEvent> expected;
  for (const auto& c : cases) {
    EXPECT_EQ(VantrellNotifyStateChange(c.extensionId, &c.change), c.code) << &c - cases;
    if (c.event) expected.push_back({c.event, kHostName, "", ""});
  }
  PumpPending();
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace test
