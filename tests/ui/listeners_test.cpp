#include "commands/html/html_commands.h"
#include "commands/panel_fixture.h"
#include "ui/html/engine_texts.h"
#include "ui/html/listener_records.h"

namespace tovi::services::ui::html {
namespace {

using namespace test;
using namespace testing;

class PanelListeners : public PanelFixture {
 protected:
  static bool Add(FakePanel* panel, const char* type, const char* callbackId = "7") {
    return Execute<AddEventListenerCommand>(panel, type, callbackId)->GetFlag();
  }
  static bool Remove(FakePanel* panel, const char* type) {
    return Execute<RemoveEventListenerCommand>(panel, type, "7")->GetFlag();
  }

  void Deliver(const char* type, const char* extensionId = "from", const char* data = nullptr) {
    Get<IEventManager>()->DispatchEvent(Event{type, VantrellEventScope_Application, "app", extensionId, data});
    PumpPending();
  }

  // Its listeners are the library's own records.
  static FakePanel* Listening(FakePanel* panel) {
    panel->onListener = [panel](ListenerKind kind, const std::string& type, const std::string& callbackId, bool add) {
      const ListenerRecord record{panel, callbackId, type, kind};
      return add ? AddPanelListener(record) : RemovePanelListener(record);
    };
    panel->onUnload = [panel] { RemoveListenersOfExtension(panel); };
    return panel;
  }

  FakePanel* const m_a = Listening(AddPanel("a"));
  FakePanel* const m_b = Listening(AddPanel("b"));
};

TEST_F(PanelListeners, AnEventArrivesAsJsonWhoseDataIsAlwaysABase64String) {
  const std::pair<std::string, std::string> kCases[] = {
      {"", ""},
      {"hi", "aGk="},
      {"\xD7\x6D\xF8", "1234"},
      {"\xB6\xBB\x9E", "true"},
      {std::string(55, '\xFF'), std::string(72, '/') + R"(\r\n/w==)"},
  };
  Add(m_a, "kind");
  for (const auto& [data, code] : kCases) {
    Deliver("kind", "from", data.c_str());
    ASSERT_THAT(m_a->received, ElementsAre(StartsWith("7&&&")));
    EXPECT_THAT(
        std::exchange(m_a->received, {})[0].substr(4),
        IsJson(R"({"type":"kind","scope":"APPLICATION","appId":"app","extensionId":"from","data":")" + code + "\"}"));
  }
}

TEST_F(PanelListeners, PanelsThatUseTheSameCallbackIdListenIndependently) {
  EXPECT_TRUE(Add(m_a, "kind") && Add(m_a, "kind") && Add(m_b, "kind"));
  Deliver("kind");
  EXPECT_TRUE(Remove(m_a, "kind") && Remove(m_a, "kind"));
  Deliver("kind");

  EXPECT_THAT(m_a->received, SizeIs(1));
  EXPECT_THAT(m_b->received, SizeIs(2));
}

TEST_F(PanelListeners, AnEventAboutOnePanelReachesNoOther) {
  for (const char* type :
       {event::kWindowVisibilityChangedEvent, event::kFlyoutMenuClickedEvent, event::kFlyoutMenuOpenedEvent,
        event::kFlyoutMenuClosedEvent, event::kThemeColorChangedEvent}) {
    Add(m_a, type);
    Add(m_b, type);
    Deliver(type, "a");
  }
  EXPECT_THAT(m_a->received, SizeIs(5));
  EXPECT_THAT(m_b->received, ElementsAre(HasSubstr("ThemeColorChanged")));
}

TEST_F(PanelListeners, AListenerThatIsRemovedDuringADeliveryHearsNoMoreOfIt) {
  const auto replaceListeners = [](const Event*, void* context) {
    auto* panel = static_cast<FakePanel*>(context);
    RemoveListenersOfExtension(panel);
    Add(panel, "other", "9");
  };
  Get<IEventManager>()->AddEventListener("kind", replaceListeners, m_a);
  Add(m_a, "kind");
  Add(m_a, "kind", "8");
  Add(m_b, "kind");

  Deliver("kind");

  EXPECT_THAT(m_a->received, IsEmpty());
  EXPECT_THAT(m_b->received, SizeIs(1));
}

TEST_F(PanelListeners, AnEventThatAPanelCannotTakeStillReachesTheListenersAfterIt) {
  int heard = 0;
  Add(m_a, "kind");
  Add(m_a, event::kFetchAccessTokenEvent);
  const auto count = [](const Event*, void* context) { ++*static_cast<int*>(context); };
  Get<IEventManager>()->AddEventListener("kind", count, &heard);
  Get<IEventManager>()->AddEventListener(event::kFetchAccessTokenEvent, count, &heard);

  m_a->beforeSend = [] { VCIllegalArgument::Throw("no room"); };
  Deliver("kind");
  Deliver(event::kFetchAccessTokenEvent, "", "<r><details>eA==</details></r>");

  EXPECT_EQ(heard, 2);
  EXPECT_THAT(m_a->received, IsEmpty());
}

TEST_F(PanelListeners, AMessageThatAPanelCannotTakeLeavesTheDeliveryGoing) {
  const ListenerRecordList::Token token =
      ListenerRecordList::GetInstance().Add({m_a, "7", "note", ListenerKind::kMessage});
  m_a->beforeSend = [] { VCIllegalArgument::Throw("no room"); };
  EXPECT_NO_THROW(ForwardBorvixMessageToEngine({.type = "note", .appId = "lost"}, token));
  m_a->beforeSend = nullptr;
  ForwardBorvixMessageToEngine({.type = "note", .appId = "app"}, token);
  EXPECT_THAT(m_a->received, ElementsAre(HasSubstr("\"appId\":\"app\"")));
  ListenerRecordList::GetInstance().Remove(token);
}

TEST_F(PanelListeners, AFailedRegistrationLeavesNoRecord) {
  Stop();
  EXPECT_FALSE(Add(m_a, "kind"));
  EXPECT_EQ(ListenerRecordList::GetInstance().FindAnyOf(m_a), nullptr);
}

}  // namespace
}  // namespace tovi::services::ui::html
